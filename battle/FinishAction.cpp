#include "battle/FinishAction.h"

#include "platform/Members.h"
#include "platform/Node.h"
#include "shell/AudioManager.h"
#include "shell/GoogleAdMobController.h"

namespace battle {
namespace {

void PlayEffect(const char* name) {
    if (auto* audio = shell::AudioManager::Instance()) audio->PlayEffect(name);
}

}  // namespace

void FinishAction::Activate(FinishType finishType) {
    if (_isActivated) return;
    _isActivated = true;
    if (_finishableObjects.empty()) return;

    // Copied: a finishable object may change the scene while it is told.
    std::vector<platform::Weak<platform::Node>> objects = _finishableObjects;
    if (finishType == FinishType::Lose) {
        for (auto& object : objects)
            if (object)
                if (auto* finishable = object->GetBehaviour<IFinishable>()) finishable->StartActionOnLose();
        PlayEffect("Lose");
    } else if (finishType == FinishType::Win) {
        for (auto& object : objects)
            if (object)
                if (auto* finishable = object->GetBehaviour<IFinishable>()) finishable->StartActionOnWin();
        PlayEffect("Win");
    } else {
        return;
    }

    if (auto* ads = shell::GoogleAdMobController::instance()) ads->ShowInterstitialAd();
}

void FinishAction::DescribeMembers(platform::Members& members) const {
    members.Field("_finishableObjects", _finishableObjects);
    members.Field("_isActivated", _isActivated);
}

}  // namespace battle
