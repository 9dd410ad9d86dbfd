#pragma once
// The start screen: it waits for the player's first press anywhere (a touch or the left mouse
// button going down), then swaps two groups of objects by scale: those to show grow to one,
// those to hide shrink to zero, both over 0.5 s after 0.5 s. Both stay active. Later presses do
// nothing.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
}  // namespace platform

namespace results {

class GameStartScreen : public platform::Behaviour {
    DECK_BEHAVIOUR(GameStartScreen, platform::Behaviour)
public:
    static constexpr double SwapDelay = 0.5;
    static constexpr double SwapDuration = 0.5;

    GameStartScreen() = default;

    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene: shown by the first press (they start at zero scale), and hidden by it.
    std::vector<platform::Weak<platform::Node>> _objectsForEnable;
    std::vector<platform::Weak<platform::Node>> _objectsForDisable;

private:
    void Activate();

    bool _isActivated = false;
};

}  // namespace results
