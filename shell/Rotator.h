#pragma once
// Spins its object every frame about its own axes by `_direction` x `speed` degrees per second of
// game time, so the turn per second is the same at any frame rate. The glow behind a won card
// spins with it about z. (The game draws flat: a turn about x or y is kept in the object's
// angles but does not show.)
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class Members;
}  // namespace platform

namespace shell {

class Rotator : public platform::Behaviour {
    DECK_BEHAVIOUR(Rotator, platform::Behaviour)
public:
    Rotator() = default;
    Rotator(float speedDegrees, platform::Vec3 direction) : speed(speedDegrees), _direction(direction) {}

    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    float speed = 360;                          // degrees per second
    platform::Vec3 _direction{0, 1, 0};          // weights of the turn about x, y and z
};

}  // namespace shell
