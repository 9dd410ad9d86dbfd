#pragma once
// The player's collection as the inventory screen shows it: one card per inventory slot, slot i
// saved under "inventoryCard_" + i. It is rebuilt from saved progress every time the scene opens.
//
// The very first opening gives the starter cards instead: they land in slots 0, 1 ..., every
// entry is saved (the rest empty), and then "firstInventoryOpen_" is set. The flag is written
// last, so a game stopped in between simply gives the starters again at the next opening.
//
// Characters that the collection track granted while every entry held a name wait in the saved
// pending list; each opening places as many as there are free slots, in the order they were
// granted ("Collection card {0} joins the inventory"), and keeps the rest waiting. The slots are
// saved before the list is shortened, so a stop in between keeps the card in both places, never
// in neither.
//
// A stored name that the card catalogue does not hold (the content changed since it was saved)
// is skipped with one error line, "Inventory slot {0}: no card named '{1}'"; its slot shows empty.
//
// A character is owned once (the collection track grants each one a single time), so a name
// found again, in the deck or an earlier slot, is what a game stopped in the middle of a move
// left behind: that copy is dropped ("Inventory slot {0}: {1} is owned already") and the slots
// are saved without it; a kept collection card already owned leaves the pending list
// ("Collection card {0} is owned already").
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
}  // namespace platform

namespace battle {
class AllCardsSO;
class PlayerCard;
class PlayerCardTemplate;
}  // namespace battle

namespace inventory {

class InventorySlot;

class InventoryCards : public platform::Behaviour {
    DECK_BEHAVIOUR(InventoryCards, platform::Behaviour)
public:
    InventoryCards() = default;

    // Puts the card into `deckSlot` (none: the first empty slot) as the slot's child and animates it
    // into place; saves when `useSave`. Returns false, changing nothing, when the slot is taken or
    // no slot is empty.
    bool AddCard(battle::PlayerCard* addedCard, InventorySlot* deckSlot, bool useSave);
    // Takes the card out of its slot (it becomes a child of this object, where it stands) and
    // saves when `useSave`. Returns false, changing nothing, when no slot holds it.
    bool RemoveCard(battle::PlayerCard* removingCard, bool useSave = true);
    // Writes every slot's entry, names first (see SlotNames.h).
    void SaveCards();
    bool HasEmptySlot() const;
    // The slot holding the card; nullptr when none does.
    InventorySlot* SlotOf(const battle::PlayerCard* card) const;

    void OnEnabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<platform::Weak<InventorySlot>> _inventorySlots;
    const battle::AllCardsSO* _allCardsSO = nullptr;
    std::vector<const battle::PlayerCardTemplate*> _firstCardsPrefabs;

    // Parallel to _inventorySlots: the card of slot i, or empty.
    std::vector<platform::Weak<battle::PlayerCard>> _inventoryCards;

private:
    void GiveStarters();
    void RestoreSaved();
    void PlacePendingCollectionCards();
    // A copy of the template standing on slot i, as a child of this object.
    battle::PlayerCard* CreateCard(const battle::PlayerCardTemplate& prefab, int slot);
    int IndexOf(const InventorySlot* slot) const;
};

}  // namespace inventory
