#pragma once
// The scene buttons of the map and the inventory: to the map, to the inventory, into a level. The
// battle button, when the scene has one, can be pressed only while the saved deck holds a card
// the card catalogue knows (`_allCardsSO`; a name it does not hold, from content that changed
// since it was saved, builds no card and counts as an empty slot): UpdateButtonsStatus reads the
// three saved deck slots (not any deck in memory) before the first frame and whenever the deck
// changes, so a card put into the deck turns the button on without leaving the scene. Every
// change of scene clicks ("Click") and gives a short pulse.
//
// A level never starts without a card to play: LoadGameScene with no such card in the saved deck
// (a call that does not come from the greyed button) opens the inventory instead, where the deck
// is built.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Button;
class Members;
}  // namespace platform

namespace battle {
class AllCardsSO;
}  // namespace battle

namespace map {

class ScenesChanger : public platform::Behaviour {
    DECK_BEHAVIOUR(ScenesChanger, platform::Behaviour)
public:
    ScenesChanger() = default;

    // Makes the battle button interactable exactly when a saved deck slot holds a card to play;
    // nothing without a battle button.
    void UpdateButtonsStatus();
    void LoadMapScene();
    void LoadInventoryScene();
    void LoadGameScene();

    void OnFirstFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene; may stay empty.
    platform::Weak<platform::Button> _battleButton;
    const battle::AllCardsSO* _allCardsSO = nullptr;

private:
    bool DeckHasCardToPlay() const;
    void ChangeScene(std::string_view scene);
};

}  // namespace map
