#pragma once
// Ends the level exactly once, as a win or a loss: tells every finishable object of the scene,
// plays the win or lose sound and asks for an interstitial advertisement. The first call of
// Activate wins; every later call is ignored (a loss and a win in the same fight: the loss,
// which comes first, stands).
//
// The interstitial goes to the advertising controller's single instance when one exists; without
// one the level still ends the same way.
#include <vector>

#include "battle/FinishType.h"
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
}  // namespace platform

namespace battle {

class FinishAction : public platform::Behaviour {
    DECK_BEHAVIOUR(FinishAction, platform::Behaviour)
public:
    FinishAction() = default;

    void Activate(FinishType finishType);
    bool IsActivated() const { return _isActivated; }

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene: the objects told about the end (those carrying an IFinishable behaviour).
    std::vector<platform::Weak<platform::Node>> _finishableObjects;

private:
    bool _isActivated = false;
};

}  // namespace battle
