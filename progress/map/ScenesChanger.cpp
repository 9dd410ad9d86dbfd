/*
 * Switches between the map, inventory and game scenes for the buttons, with one deck test deciding
 * both whether the battle button reacts and where LoadGameScene leads.
 */
#include "progress/map/ScenesChanger.h"

#include "battle/AllCardsSO.h"
#include "battle/SavedDeckCards.h"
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

// Runs by itself only on the first frame, so a deck changed later needs another call to refresh
// the button.
void ScenesChanger::UpdateButtonsStatus() {
    platform::Button* button = _battleButton.Get();
    if (!button) return;
    button->SetInteractable(DeckHasCardToPlay());
}

bool ScenesChanger::DeckHasCardToPlay() const {
    return battle::SavedDeckCards::HoldsPlayableCard(SavedProgress(GetEngine()), _allCardsSO);
}

void ScenesChanger::LoadMapScene() { ChangeScene(scenes::Map); }

void ScenesChanger::LoadInventoryScene() { ChangeScene(scenes::Inventory); }

// Tests the deck again instead of relying on the button's state, which may be older than the saved
// deck.
void ScenesChanger::LoadGameScene() {
    ChangeScene(DeckHasCardToPlay() ? scenes::Game : scenes::Inventory);
}

void ScenesChanger::ChangeScene(std::string_view scene) {
    shell::PlayEffect("Click");
    results::Vibration::VibrateTic(GetEngine().GetHaptics());
    GetEngine().LoadScene(scene);
}

DECK_MEMBERS(ScenesChanger,
    DECK_FIELD(_battleButton),
    DECK_SCENE_FIELD(_allCardsSO))

}  // namespace progress
