#pragma once
// The panel shown when a level is lost: it takes the coins gained in the level from the coin
// counter (resetting that count), shows them as "x{0}" and grows in 0.6 s after the loss.
// Its buttons are scene wiring.
#include "battle/FinishType.h"
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Text;
}  // namespace platform

namespace results {

class LoseWindow : public platform::Behaviour, public battle::IFinishable {
    DECK_BEHAVIOUR(LoseWindow, platform::Behaviour)
public:
    LoseWindow() = default;

    void StartActionOnLose() override;
    void StartActionOnWin() override {}

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _coinsText;
};

}  // namespace results
