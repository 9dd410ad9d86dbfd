#pragma once
// Ends the level exactly once, as a win or a loss: tells every finishable object of the scene,
// plays the win or lose sound and asks for an interstitial advertisement. The first call of
// Activate wins; every later call is ignored (a loss and a win in the same fight: the loss,
// which comes first, stands).
//
// No advertising controller exists in this build yet: the interstitial request goes through the
// hook `InterstitialRequest`, empty by default. The advertising controller, once it exists,
// installs a call of its ShowInterstitialAd there while it lives; an empty hook is the same as
// "no advertising controller in the running app".
#include <functional>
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

    // Asks the advertising controller for an interstitial; empty while there is none.
    static inline std::function<void()> InterstitialRequest;

    // Set in the scene: the objects told about the end (those carrying an IFinishable behaviour).
    std::vector<platform::Weak<platform::Node>> _finishableObjects;

private:
    bool _isActivated = false;
};

}  // namespace battle
