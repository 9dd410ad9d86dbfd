#include "shell/Rotator.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"

namespace shell {
namespace {

// Angles are kept within one turn, so that a spin of hours keeps its precision.
float Wrapped(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

void Rotator::OnFrame() {
    platform::Node& node = GetNode();
    const float turn = speed * static_cast<float>(GetEngine().GetTime().DeltaTime());
    const platform::Vec3 angles = node.LocalRotation() + _direction * turn;
    node.SetLocalRotation({Wrapped(angles.x), Wrapped(angles.y), Wrapped(angles.z)});
}

DECK_MEMBERS(Rotator,
    DECK_SHOWN(speed, self.speed),
    DECK_FIELD(_direction))

}  // namespace shell
