/*
 * Keeps the deck slots, the parallel _deckCards and the saved deck in step. Enabling reads the
 * saved names and places their cards through AddCard without saving; later changes update the slot
 * and the list together and save on request. A caller that passes false for useSave, or uses
 * TryGetDeckSlot, has to call SaveCards itself for the change to be kept. Saving reads _deckCards,
 * not the slots.
 */
#include "inventory/InventoryDeck.h"

#include <set>
#include <string>

#include <fmt/format.h>

#include "battle/AllCardsSO.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardTemplate.h"
#include "inventory/InventoryCards.h"
#include "inventory/InventoryDeckSlot.h"
#include "inventory/SlotNames.h"
#include "inventory/TutorialCalls.h"
#include "map/ScenesChanger.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "progress/SavedProgress.h"

namespace inventory {

using progress::SavedProgress;
using map::ScenesChanger;

namespace {
constexpr double PlaceDuration = 0.5;
constexpr int DeckCardTutorialStep = 4;
}  // namespace

void InventoryDeck::OnEnabled() { RestoreSaved(); }

void InventoryDeck::RestoreSaved() {
    SavedProgress progress(GetEngine());
    // Cards taken out of inventory slots also become children of the inventory object, so restored
    // and moved deck cards share one parent. Without an inventory they go under the deck.
    platform::Node* parent = _inventoryCards ? &_inventoryCards->GetNode() : &GetNode();
    std::set<std::string> restored;
    bool repaired = false;
    for (int i = 0; i < SlotsCount && i < static_cast<int>(_deckSlots.size()); ++i) {
        std::string name = progress.DeckCard(i);
        if (name.empty() || !_deckSlots[i]) continue;
        const battle::PlayerCardTemplate* prefab = _allCardsSO ? _allCardsSO->GetCardPrefabByName(name) : nullptr;
        if (!prefab) {
            platform::Log::Error(fmt::format("Deck slot {0}: no card named '{1}'", i, name));
            continue;
        }
        // Slots are read in order, so with A in slots 0 and 2 the card in slot 0 stays and slot 2
        // is left empty for the save below.
        if (!restored.insert(name).second) {
            platform::Log::Info(fmt::format("Deck slot {0}: {1} is in the deck already", i, name));
            repaired = true;
            continue;
        }
        platform::Node* node =
            GetEngine().Instantiate(*prefab, parent, _deckSlots[i]->GetNode().WorldPosition(), platform::Vec3{});
        AddCard(node->GetBehaviour<battle::PlayerCard>(), _deckSlots[i].Get(), false);
    }
    // Has to follow the loop: SaveCards writes the deck from _deckCards, which lacks the later
    // slots' cards until they are placed.
    if (repaired) SaveCards();
}

bool InventoryDeck::AddCard(battle::PlayerCard* addedCard, InventoryDeckSlot* deckSlot, bool useSave) {
    if (!addedCard || !deckSlot || !deckSlot->IsEmpty) return false;
    platform::Node& card = addedCard->GetNode();
    platform::Node& slot = deckSlot->GetNode();
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(card);  // a move still under way gives way to this one
    // A world position is used because the card is not the slot's child, unlike in InventoryCards,
    // where the move goes to local zero.
    tweens.Move(card, slot.WorldPosition(), PlaceDuration);
    tweens.Scale(card, slot.LocalScale(), PlaceDuration);

    deckSlot->CurrentCard = addedCard;
    deckSlot->IsEmpty = false;
    // _deckCards is created with SlotsCount entries, so the scene must not give more deck slots
    // than that.
    if (int index = IndexOf(deckSlot); index >= 0) _deckCards[index] = addedCard;
    if (useSave) SaveCards();
    // Called here as well as in SaveCards, so that a card placed without saving, as in restoring,
    // refreshes the buttons too.
    UpdateSceneButtons();
    TutorialCalls::CompleteStep(DeckCardTutorialStep);
    return true;
}

bool InventoryDeck::RemoveCard(battle::PlayerCard* removingCard, bool useSave) {
    InventoryDeckSlot* slot = SlotOf(removingCard);
    if (!slot) return false;
    slot->IsEmpty = true;
    slot->CurrentCard = nullptr;
    if (int index = IndexOf(slot); index >= 0) _deckCards[index] = nullptr;
    if (useSave) SaveCards();
    return true;
}

bool InventoryDeck::CheckCardInDeck(const battle::PlayerCard* checkingCard) const {
    return SlotOf(checkingCard) != nullptr;
}

InventoryDeckSlot* InventoryDeck::SlotOf(const battle::PlayerCard* card) const {
    // Null would otherwise match a free slot, and CheckCardInDeck would report a null card as
    // being in the deck.
    if (!card) return nullptr;
    for (const auto& slot : _deckSlots)
        if (slot && slot->CurrentCard.Get() == card) return slot.Get();
    return nullptr;
}

InventoryDeckSlot* InventoryDeck::TryGetDeckSlot(const battle::PlayerCard* checkingCard) {
    InventoryDeckSlot* freed = nullptr;
    if (!checkingCard) return freed;
    // The loop goes on after a match: a card recorded on slots 0 and 2 is cleared from both, and
    // slot 2 is returned.
    for (auto& slot : _deckSlots) {
        if (!slot || slot->CurrentCard.Get() != checkingCard) continue;
        slot->IsEmpty = true;
        slot->CurrentCard = nullptr;
        if (int index = IndexOf(slot.Get()); index >= 0) _deckCards[index] = nullptr;
        freed = slot.Get();
    }
    return freed;
}

bool InventoryDeck::CheckForEmptySlot() const {
    for (const auto& slot : _deckSlots)
        if (slot && slot->IsEmpty) return true;
    return false;
}

void InventoryDeck::SaveCards() {
    SavedProgress progress(GetEngine());
    WriteNamesFirst(SlotNames(_deckCards),
                    [&progress](int slot, const std::string& name) { progress.SetDeckCard(slot, name); });
    UpdateSceneButtons();
}

void InventoryDeck::UpdateSceneButtons() {
    if (ScenesChanger* changer = _scenesButtonChanger.Get()) changer->UpdateButtonsStatus();
}

int InventoryDeck::IndexOf(const InventoryDeckSlot* slot) const {
    for (std::size_t i = 0; i < _deckSlots.size(); ++i)
        if (_deckSlots[i].Get() == slot) return static_cast<int>(i);
    return -1;
}

DECK_MEMBERS(InventoryDeck,
    DECK_SCENE_FIELD(_deckSlots),
    DECK_SCENE_FIELD(_allCardsSO),
    DECK_SCENE_FIELD(_inventoryCards),
    DECK_SCENE_FIELD(_scenesButtonChanger),
    DECK_FIELD(_deckCards))

}  // namespace inventory
