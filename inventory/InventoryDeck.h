#pragma once
// The deck being built on the inventory screen: three deck slots, slot i saved under
// "deckCard_" + i. It is rebuilt from saved progress every time the scene opens; the battle reads
// the same saved entries.
//
// Deck cards are children of the inventory object (InventoryCards), only placed on their deck
// slot's position and scale. Every deck change, restoring included, refreshes the scene buttons
// (the battle button follows the saved deck) and tells the tutorial that the deck holds a card
// (main step 4).
//
// A stored name that the card catalogue does not hold is skipped with one error line,
// "Deck slot {0}: no card named '{1}'", as the battle's deck does. A name found in two deck slots
// (left by a game stopped in the middle of a move within the deck) keeps its first slot
// ("Deck slot {0}: {1} is in the deck already") and the deck is saved without the copy.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
}  // namespace platform

namespace battle {
class AllCardsSO;
class PlayerCard;
}  // namespace battle

namespace map {
class ScenesChanger;
}  // namespace map

namespace inventory {

class InventoryCards;
class InventoryDeckSlot;

class InventoryDeck : public platform::Behaviour {
    DECK_BEHAVIOUR(InventoryDeck, platform::Behaviour)
public:
    static constexpr int SlotsCount = 3;

    InventoryDeck() = default;

    // Places the card on an empty deck slot; saves when `useSave`. Returns false, changing
    // nothing, when the slot holds a card.
    bool AddCard(battle::PlayerCard* addedCard, InventoryDeckSlot* deckSlot, bool useSave);
    // Takes the card off its deck slot and saves when `useSave`. Returns false, changing nothing,
    // when no deck slot holds it.
    bool RemoveCard(battle::PlayerCard* removingCard, bool useSave = true);
    bool CheckCardInDeck(const battle::PlayerCard* checkingCard) const;
    // The deck slot holding the card; nullptr when none does.
    InventoryDeckSlot* SlotOf(const battle::PlayerCard* card) const;
    // Frees every deck slot holding the card, without saving, and returns the last one freed
    // (nullptr when the card was not in the deck).
    InventoryDeckSlot* TryGetDeckSlot(const battle::PlayerCard* checkingCard);
    bool CheckForEmptySlot() const;
    // Writes the three entries, names first (see SlotNames.h), and refreshes the scene buttons,
    // which read them.
    void SaveCards();

    void OnEnabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<platform::Weak<InventoryDeckSlot>> _deckSlots;
    const battle::AllCardsSO* _allCardsSO = nullptr;
    platform::Weak<InventoryCards> _inventoryCards;
    platform::Weak<map::ScenesChanger> _scenesButtonChanger;

    // Parallel to _deckSlots: the card on slot i, or empty.
    std::vector<platform::Weak<battle::PlayerCard>> _deckCards{SlotsCount};

private:
    void RestoreSaved();
    void UpdateSceneButtons();
    int IndexOf(const InventoryDeckSlot* slot) const;
};

}  // namespace inventory
