#pragma once
// The taps of the inventory screen. Tapping a card selects it: the card punches, the outline
// grows around it, the details panel shows it ("PickCard"), and the remove button appears 200
// below it when it is a deck card. With a card selected, tapping an unlocked deck slot moves the
// card there ("MoveCard"); a slot holding another card refuses the move, a locked slot ignores
// the tap (it is bought with its own button). The remove button sends the selected deck card
// back to the first free inventory slot; the card stays selected, without outline or details, so
// a following tap on a deck slot moves it again.
//
// Every move writes the side that gains the card before the side that loses it, so a game
// stopped between two writes keeps the card saved at least once (see SlotNames.h for moves
// within the deck).
//
// A deck card sent back while every inventory slot holds a card is refused: it stays in the deck,
// selected, and `_fullInventoryText` pops up for a moment to say why
// ("Inventory full: {0} stays in the deck" in the log).
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Node;
class Text;
}  // namespace platform

namespace battle {
class PlayerCard;
}  // namespace battle

namespace inventory {

class InventoryCardDataShower;
class InventoryCards;
class InventoryDeck;
class InventoryDeckSlot;

class InventoryCardMover : public platform::Behaviour {
    DECK_BEHAVIOUR(InventoryCardMover, platform::Behaviour)
public:
    // How long the full-inventory notice stays before it shrinks away.
    static constexpr double FullNoticeSeconds = 1.5;

    InventoryCardMover() = default;

    void TryAddToDeck(InventoryDeckSlot* deckSlot);
    void TryRemoveFromDeck();
    void ShowSelectCard();
    void CheckButtons();

    bool HandlesTaps() const override { return true; }
    void OnTap(platform::Node& hit) override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Image> _selectedOutline;
    platform::Weak<platform::Node> _removeCardButton;
    platform::Weak<InventoryCardDataShower> _inventoryCardDataShower;
    platform::Weak<InventoryDeck> _inventoryDeck;
    platform::Weak<InventoryCards> _inventoryCards;
    platform::Weak<platform::Text> _fullInventoryText;

    platform::Weak<battle::PlayerCard> _selectedCard;

private:
    void SelectCard(battle::PlayerCard& card);
    // Shrinks the outline away and empties the details panel.
    void HideSelection();
    void ShowFullInventoryNotice();
};

}  // namespace inventory
