#include "progress/map/ScenesChanger.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/ui/Button.h"
#include "progress/SavedProgress.h"
#include "results/feedback/Vibration.h"
#include "shell/AudioManager.h"
#include "shell/SceneNames.h"

namespace progress {

namespace scenes = shell::scenes;

void ScenesChanger::OnFirstFrame() { UpdateButtonsStatus(); }

void ScenesChanger::UpdateButtonsStatus() {
    platform::Button* button = _battleButton.Get();
    if (!button) return;
    button->SetInteractable(!SavedProgress(GetEngine()).DeckIsEmpty());
}

void ScenesChanger::LoadMapScene() { ChangeScene(scenes::Map); }

void ScenesChanger::LoadInventoryScene() { ChangeScene(scenes::Inventory); }

void ScenesChanger::LoadGameScene() {
    ChangeScene(SavedProgress(GetEngine()).DeckIsEmpty() ? scenes::Inventory : scenes::Game);
}

void ScenesChanger::ChangeScene(std::string_view scene) {
    if (auto* audio = shell::AudioManager::Instance()) audio->PlayEffect("Click");
    results::Vibration::VibrateTic(GetEngine().GetHaptics());
    GetEngine().LoadScene(scene);
}

void ScenesChanger::DescribeMembers(platform::Members& members) const {
    members.Field("_battleButton", _battleButton);
}

}  // namespace progress
