/*
 * Turns button calls into scene loads and matches the battle button to the saved deck. The three
 * load methods choose a scene name and hand it to ChangeScene, which does the shared work.
 */
#include "progress/map/ScenesChanger.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/ui/Button.h"
#include "progress/SavedProgress.h"
#include "results/feedback/Vibration.h"
#include "shell/PlayEffect.h"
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
    // The saved deck is read again here, so the choice does not rest on when UpdateButtonsStatus
    // last ran.
    ChangeScene(SavedProgress(GetEngine()).DeckIsEmpty() ? scenes::Inventory : scenes::Game);
}

void ScenesChanger::ChangeScene(std::string_view scene) {
    shell::PlayEffect("Click");
    results::Vibration::VibrateTic(GetEngine().GetHaptics());
    GetEngine().LoadScene(scene);
}

DECK_MEMBERS(ScenesChanger,
    DECK_FIELD(_battleButton))

}  // namespace progress
