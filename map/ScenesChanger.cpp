/*
 * Turns button presses into scene loads through one shared step, and lets a single check of the
 * saved deck decide both the battle button's state and where a battle request leads.
 */
#include "map/ScenesChanger.h"

#include "battle/AllCardsSO.h"
#include "battle/SavedDeckCards.h"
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
    button->SetInteractable(DeckHasCardToPlay());
}

// Keeps no result between calls, so each caller gets an answer from the saved progress read
// through the engine.
bool ScenesChanger::DeckHasCardToPlay() const {
    return battle::SavedDeckCards::HoldsPlayableCard(SavedProgress(GetEngine()), _allCardsSO);
}

void ScenesChanger::LoadMapScene() { ChangeScene(names::Map); }

void ScenesChanger::LoadInventoryScene() { ChangeScene(names::Inventory); }

void ScenesChanger::LoadGameScene() {
    // Asks again because the button's state is only as fresh as the last UpdateButtonsStatus.
    ChangeScene(DeckHasCardToPlay() ? names::Game : names::Inventory);
}

// A battle request diverted to the inventory gets the same click and pulse.
void ScenesChanger::ChangeScene(std::string_view scene) {
    shell::PlayEffect("Click");
    feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
    GetEngine().LoadScene(scene);
}

DECK_MEMBERS(ScenesChanger,
    DECK_FIELD(_battleButton),
    DECK_SCENE_FIELD(_allCardsSO))

}  // namespace map
