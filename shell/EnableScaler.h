#pragma once
// Scales its object in each time it is enabled: from nothing to the scale it had at that moment,
// over `_duration` seconds after a wait of `_delay` (invisible meanwhile), with the tween
// facility's default ease. Buttons and panels pop in with it as their scene opens.
#include "platform/Behaviour.h"

namespace platform {
class Members;
}  // namespace platform

namespace shell {

class EnableScaler : public platform::Behaviour {
    DECK_BEHAVIOUR(EnableScaler, platform::Behaviour)
public:
    EnableScaler() = default;
    EnableScaler(float delay, float duration) : _delay(delay), _duration(duration) {}

    void OnEnabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene, in seconds.
    float _delay = 0;
    float _duration = 0;
};

}  // namespace shell
