#include "map/ScenesChanger.h"

#include "feedback/Vibration.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/ui/Button.h"
#include "progress/SavedProgress.h"
#include "shell/PlayEffect.h"
#include "shell/SceneNames.h"

namespace map {

using progress::SavedProgress;

namespace names = shell::scene_names;

void ScenesChanger::OnFirstFrame() { UpdateButtonsStatus(); }

void ScenesChanger::UpdateButtonsStatus() {
    platform::Button* button = _battleButton.Get();
    if (!button) return;
    button->SetInteractable(!SavedProgress(GetEngine()).DeckIsEmpty());
}

void ScenesChanger::LoadMapScene() { ChangeScene(names::Map); }

void ScenesChanger::LoadInventoryScene() { ChangeScene(names::Inventory); }

void ScenesChanger::LoadGameScene() {
    ChangeScene(SavedProgress(GetEngine()).DeckIsEmpty() ? names::Inventory : names::Game);
}

void ScenesChanger::ChangeScene(std::string_view scene) {
    shell::PlayEffect("Click");
    feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
    GetEngine().LoadScene(scene);
}

DECK_MEMBERS(ScenesChanger,
    DECK_FIELD(_battleButton))

}  // namespace map
