/*
 * Fills the inventory slots whenever the object is enabled, then lets cards be added and removed.
 * Enabling sizes the card list, places the starters or the saved cards, and last the waiting
 * collection cards; these steps hand new cards to AddCard without saving and save at most once, at
 * the end. A placed card is recorded both in its slot and in _inventoryCards, which AddCard and
 * RemoveCard change together. Saving reads _inventoryCards, while searches for a card or a free
 * place read the slots.
 */
#include "inventory/InventoryCards.h"

#include <set>

#include <fmt/format.h>

#include "battle/AllCardsSO.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardTemplate.h"
#include "inventory/InventorySlot.h"
#include "inventory/SlotNames.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "progress/SavedProgress.h"

namespace inventory {

using progress::SavedProgress;

namespace {

constexpr double PlaceDuration = 0.5;

// The names in the saved deck.
std::set<std::string> SavedDeckNames(const SavedProgress& progress) {
    std::set<std::string> names;
    for (int slot = 0; slot < SavedProgress::DeckSlots; ++slot)
        if (std::string name = progress.DeckCard(slot); !name.empty()) names.insert(name);
    return names;
}

}  // namespace

void InventoryCards::OnEnabled() {
    // AddCard writes this list by slot index without checking its size, so it needs one entry per
    // slot before the first card is placed.
    _inventoryCards.assign(_inventorySlots.size(), platform::Weak<battle::PlayerCard>());
    if (!SavedProgress(GetEngine()).FirstInventoryOpen())
        GiveStarters();
    else
        RestoreSaved();
    // Runs after either branch, since the starters or saved cards must have taken their slots
    // before a free one is looked for.
    PlacePendingCollectionCards();
}

void InventoryCards::GiveStarters() {
    // The shorter list sets the end: five starters and three slots give cards 0 to 2. An unset
    // starter does not move the later ones up.
    for (std::size_t i = 0; i < _firstCardsPrefabs.size() && i < _inventorySlots.size(); ++i) {
        if (!_firstCardsPrefabs[i]) continue;
        battle::PlayerCard* card = CreateCard(*_firstCardsPrefabs[i], static_cast<int>(i));
        AddCard(card, _inventorySlots[i].Get(), false);
    }
    // The starter cards and the flag that they were placed go together: a flag saved without
    // them (a full disk refusing the cards) would lose them for good.
    SavedProgress progress(GetEngine());
    auto batch = progress.Batch();
    SaveCards();
    progress.SetFirstInventoryOpen(true);
}

void InventoryCards::RestoreSaved() {
    SavedProgress progress(GetEngine());
    // Deck names go in first, so a character found in both places keeps its deck card and loses
    // the inventory copy.
    std::set<std::string> owned = SavedDeckNames(progress);
    bool repaired = false;
    for (std::size_t i = 0; i < _inventorySlots.size(); ++i) {
        const int slot = static_cast<int>(i);
        std::string name = progress.InventoryCard(slot);
        if (name.empty()) continue;
        const battle::PlayerCardTemplate* prefab = _allCardsSO ? _allCardsSO->GetCardPrefabByName(name) : nullptr;
        if (!prefab) {
            platform::Log::Error(fmt::format("Inventory slot {0}: no card named '{1}'", slot, name));
            continue;
        }
        // insert reports false when the name is there already. With A in the deck and B, A, B in
        // slots 0 to 2, slot 0 keeps B and the other two are dropped.
        if (!owned.insert(name).second) {
            platform::Log::Info(fmt::format("Inventory slot {0}: {1} is owned already", slot, name));
            repaired = true;
            continue;
        }
        AddCard(CreateCard(*prefab, slot), _inventorySlots[i].Get(), false);
    }
    // Saving waits for the end of the loop because SaveCards writes every slot: called midway, it
    // would write over entries that have not been read yet.
    if (repaired) SaveCards();
}

void InventoryCards::PlacePendingCollectionCards() {
    SavedProgress progress(GetEngine());
    std::vector<std::string> pending = progress.PendingCollectionCards();
    if (pending.empty()) return;
    auto batch = progress.Batch();  // a card leaves the waiting list only into an entry
    std::set<std::string> owned = SavedDeckNames(progress);
    for (const std::string& name : SlotNames(_inventoryCards)) owned.insert(name);
    // Names that are unknown or already owned are not put in here, so they drop off the saved list
    // below.
    std::vector<std::string> waiting;
    bool placed = false;
    for (const std::string& name : pending) {
        const battle::PlayerCardTemplate* prefab = _allCardsSO ? _allCardsSO->GetCardPrefabByName(name) : nullptr;
        if (!prefab) {
            platform::Log::Error(fmt::format("Collection card: no card named '{0}'", name));
            continue;
        }
        if (owned.contains(name)) {
            platform::Log::Info(fmt::format("Collection card {0} is owned already", name));
            continue;
        }
        InventorySlot* free = nullptr;
        for (auto& slot : _inventorySlots)
            if (slot && slot->IsEmpty) {
                free = slot.Get();
                break;
            }
        if (!free) {
            waiting.push_back(name);
            continue;
        }
        AddCard(CreateCard(*prefab, IndexOf(free)), free, false);
        // Catches a name that stands twice in the list: the second one then counts as owned and is
        // not placed again.
        owned.insert(name);
        platform::Log::Info(fmt::format("Collection card {0} joins the inventory", name));
        placed = true;
    }
    if (placed) SaveCards();
    // Written only when the list changed. With A, B, C pending, A owned and one slot free, B is
    // placed and the list becomes just C.
    if (waiting != pending) progress.SetPendingCollectionCards(waiting);
}

battle::PlayerCard* InventoryCards::CreateCard(const battle::PlayerCardTemplate& prefab, int slot) {
    // The index must be in range; an unset slot puts the card at the origin. Starting on the slot
    // leaves AddCard's move no distance to cover.
    platform::Vec3 at = _inventorySlots[slot] ? _inventorySlots[slot]->GetNode().WorldPosition() : platform::Vec3{};
    platform::Node* node = GetEngine().Instantiate(prefab, &GetNode(), at, platform::Vec3{});
    return node->GetBehaviour<battle::PlayerCard>();
}

bool InventoryCards::AddCard(battle::PlayerCard* addedCard, InventorySlot* deckSlot, bool useSave) {
    if (!addedCard) return false;
    InventorySlot* slot = deckSlot;
    if (!slot)
        for (auto& candidate : _inventorySlots)
            if (candidate && candidate->IsEmpty) {
                slot = candidate.Get();
                break;
            }
    if (!slot || !slot->IsEmpty) return false;

    platform::Node& card = addedCard->GetNode();
    // The parent is set first because the move below ends at local zero, which is the slot's
    // position only once the card is its child.
    card.SetParent(&slot->GetNode(), true);
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(card);  // a move still under way gives way to this one
    tweens.LocalMove(card, platform::Vec3{}, PlaceDuration);
    tweens.Scale(card, 1.0f, PlaceDuration);

    slot->CurrentCard = addedCard;
    slot->IsEmpty = false;
    if (int index = IndexOf(slot); index >= 0) _inventoryCards[index] = addedCard;
    if (useSave) SaveCards();
    return true;
}

bool InventoryCards::RemoveCard(battle::PlayerCard* removingCard, bool useSave) {
    InventorySlot* slot = SlotOf(removingCard);
    if (!slot) return false;
    removingCard->GetNode().SetParent(&GetNode(), true);
    slot->IsEmpty = true;
    slot->CurrentCard = nullptr;
    if (int index = IndexOf(slot); index >= 0) _inventoryCards[index] = nullptr;
    if (useSave) SaveCards();
    return true;
}

void InventoryCards::SaveCards() {
    SavedProgress progress(GetEngine());
    WriteNamesFirst(SlotNames(_inventoryCards),
                    [&progress](int slot, const std::string& name) { progress.SetInventoryCard(slot, name); });
}

bool InventoryCards::HasEmptySlot() const {
    for (const auto& slot : _inventorySlots)
        if (slot && slot->IsEmpty) return true;
    return false;
}

InventorySlot* InventoryCards::SlotOf(const battle::PlayerCard* card) const {
    // Without this check null would match the first empty slot, whose CurrentCard is null too.
    if (!card) return nullptr;
    for (const auto& slot : _inventorySlots)
        if (slot && slot->CurrentCard.Get() == card) return slot.Get();
    return nullptr;
}

int InventoryCards::IndexOf(const InventorySlot* slot) const {
    for (std::size_t i = 0; i < _inventorySlots.size(); ++i)
        if (_inventorySlots[i].Get() == slot) return static_cast<int>(i);
    return -1;
}

DECK_MEMBERS(InventoryCards,
    DECK_SCENE_FIELD(_inventorySlots),
    DECK_SCENE_FIELD(_allCardsSO),
    DECK_SCENE_FIELD(_firstCardsPrefabs),
    DECK_FIELD(_inventoryCards))

}  // namespace inventory
