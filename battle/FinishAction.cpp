/*
 * Ends a level once: tells the registered objects whether it was won or lost, plays the matching
 * effect and then asks for an interstitial ad.
 */
#include "battle/FinishAction.h"

#include "platform/Members.h"
#include "platform/Node.h"
#include "shell/GoogleAdMobController.h"
#include "shell/PlayEffect.h"

namespace battle {

void FinishAction::Activate(FinishType finishType) {
    if (_isActivated) return;
    // Set before the objects are told, so a call made from one of them returns at once and the
    // first result stands.
    _isActivated = true;
    // With no objects, neither effect nor ad follows, yet the activation is used up.
    if (_finishableObjects.empty()) return;

    // Copied: a finishable object may change the scene while it is told.
    std::vector<platform::Weak<platform::Node>> objects = _finishableObjects;
    if (finishType == FinishType::Lose) {
        for (auto& object : objects)
            if (object)
                if (auto* finishable = object->GetBehaviour<IFinishable>()) finishable->StartActionOnLose();
        shell::PlayEffect("Lose");
    } else if (finishType == FinishType::Win) {
        for (auto& object : objects)
            if (object)
                if (auto* finishable = object->GetBehaviour<IFinishable>()) finishable->StartActionOnWin();
        shell::PlayEffect("Win");
    } else {
        return;
    }

    if (auto* ads = shell::GoogleAdMobController::instance()) ads->ShowInterstitialAd();
}

DECK_MEMBERS(FinishAction,
    DECK_SCENE_FIELD(_finishableObjects),
    DECK_FIELD(_isActivated))

}  // namespace battle
