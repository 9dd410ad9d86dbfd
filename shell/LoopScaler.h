#pragma once
// Makes its object pulse from the moment it is enabled: its scale swings from `_coeff` times the
// scale it had at that moment back to that scale and on, without end, each swing `_duration`
// seconds long, after a first wait of `_delay`. The current map point's marker and the tutorial's
// pointer breathe with it. The swing is never stopped by this component: it runs as long as the
// tween facility keeps it (until the object goes).
#include "platform/Behaviour.h"

namespace platform {
class Members;
}  // namespace platform

namespace shell {

class LoopScaler : public platform::Behaviour {
    DECK_BEHAVIOUR(LoopScaler, platform::Behaviour)
public:
    LoopScaler() = default;
    LoopScaler(float delay, float duration, float coeff) : _delay(delay), _duration(duration), _coeff(coeff) {}

    void OnEnabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene: seconds, seconds, and the factor of the scale at the far end of a swing.
    float _delay = 0;
    float _duration = 0;
    float _coeff = 1;
};

}  // namespace shell
