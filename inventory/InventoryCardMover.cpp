/*
 * Turns taps into a selected card and moves that card between the deck and the inventory.
 * Selecting a card drives the outline, the details panel and the remove button; a tap on an
 * unlocked deck slot then tries to place the card there, and TryRemoveFromDeck takes it back. Both
 * moves check all their conditions before changing anything, then update the two holders inside
 * one save batch and put the selection display away.
 */
#include "inventory/InventoryCardMover.h"

#include <cmath>

#include <fmt/format.h>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"
#include "inventory/InventoryCardDataShower.h"
#include "inventory/InventoryCards.h"
#include "inventory/InventoryDeck.h"
#include "inventory/InventoryDeckSlot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "shell/PlayEffect.h"

namespace inventory {

using progress::SavedProgress;

namespace {

constexpr float RemoveButtonDistance = 200;

}  // namespace

void InventoryCardMover::OnTap(platform::Node& hit) {
    // The card is searched for up the parents, so a tap on a part of it counts, while a slot must
    // be on the hit node itself. Selection comes first, so a hit that yields both uses the card
    // just selected.
    if (auto* card = hit.GetBehaviourInParents<battle::PlayerCard>()) SelectCard(*card);
    auto* deckSlot = hit.GetBehaviour<InventoryDeckSlot>();
    if (deckSlot && _selectedCard && !deckSlot->IsLocked) {
        TryAddToDeck(deckSlot);
        shell::PlayEffect("MoveCard");
    }
}

void InventoryCardMover::SelectCard(battle::PlayerCard& card) {
    // Set before the calls below, since ShowSelectCard and CheckButtons read the selection from
    // this field.
    _selectedCard = &card;
    ShowSelectCard();
    if (auto* shower = _inventoryCardDataShower.Get()) shower->SetCard(&card);
    shell::PlayEffect("PickCard");
    CheckButtons();
}

void InventoryCardMover::ShowSelectCard() {
    battle::PlayerCard* card = _selectedCard.Get();
    if (!card) return;
    auto& tweens = GetEngine().Tweens();
    platform::Node& cardNode = card->GetNode();
    // A card still flying into place lands at once: the punch swings around the scale it starts
    // from and ends on it, so it must start from the card's resting scale.
    tweens.Kill(cardNode);
    // A deck card rests on its slot's position and scale, an inventory card at its parent's origin
    // at scale 1. A card found in neither stays where the kill stopped it.
    if (InventoryDeckSlot* deckSlot = _inventoryDeck ? _inventoryDeck->SlotOf(card) : nullptr) {
        cardNode.SetWorldPosition(deckSlot->GetNode().WorldPosition());
        cardNode.SetLocalScale(deckSlot->GetNode().LocalScale());
    } else if (_inventoryCards && _inventoryCards->SlotOf(card)) {
        cardNode.SetLocalPosition({});
        cardNode.SetLocalScale(1);
    }
    tweens.PunchScale(cardNode, platform::Vec3::Uniform(0.1f), 0.4, 1, 1);

    platform::Image* outline = _selectedOutline.Get();
    if (!outline) return;
    platform::Node& outlineNode = outline->GetNode();
    tweens.Kill(outlineNode);
    // Placed after the card has been put to rest above; taken earlier, the position could be a
    // point in mid-flight.
    outlineNode.SetWorldPosition(cardNode.WorldPosition());
    tweens.Scale(outlineNode, cardNode.LocalScale(), 0.3).From(0.0f);
}

void InventoryCardMover::CheckButtons() {
    platform::Node* button = _removeCardButton.Get();
    if (!button) return;
    battle::PlayerCard* card = _selectedCard.Get();
    // The button is offered for deck cards alone; any other selection hides it.
    if (!card || !_inventoryDeck || !_inventoryDeck->CheckCardInDeck(card)) {
        button->SetActive(false);
        return;
    }
    platform::Node& cardNode = card->GetNode();
    // 200 below the card, along the card's own up direction.
    const float turn = cardNode.WorldRotationZ() * 3.14159265f / 180.0f;
    // At 0 degrees this is (0, 1), which puts the button 200 lower; at 90 degrees it is (-1, 0),
    // which puts it 200 to the right.
    const platform::Vec3 up{-std::sin(turn), std::cos(turn), 0};
    const platform::Vec3 at = cardNode.WorldPosition();
    button->SetWorldPosition({at.x - RemoveButtonDistance * up.x, at.y - RemoveButtonDistance * up.y, at.z});
    GetEngine().Tweens().Kill(*button);
    // The zero start is set before the button is activated, so it does not flash at its old size.
    GetEngine().Tweens().Scale(*button, 1.0f, 0.3).From(0.0f);
    button->SetActive(true);
}

void InventoryCardMover::TryAddToDeck(InventoryDeckSlot* deckSlot) {
    battle::PlayerCard* card = _selectedCard.Get();
    InventoryDeck* deck = _inventoryDeck.Get();
    InventoryCards* cards = _inventoryCards.Get();
    if (!card || !deckSlot || !deck || !cards) return;
    // An occupied slot is refused, not swapped, unless the card in it is the selected one.
    if (!deckSlot->IsEmpty && deckSlot->CurrentCard.Get() != card) return;

    auto batch = SavedProgress(GetEngine()).Batch();  // the deck and the inventory change together
    deck->TryGetDeckSlot(card);
    // The deck is written before the inventory lets the card go.
    const bool fromInventory = cards->RemoveCard(card, false);
    deck->AddCard(card, deckSlot, true);
    // A card moved from one deck slot to another was not in the inventory, which then needs no
    // saving.
    if (fromInventory) cards->SaveCards();

    HideSelection();
    if (platform::Node* button = _removeCardButton.Get()) button->SetActive(false);
    _selectedCard.Reset();
}

void InventoryCardMover::TryRemoveFromDeck() {
    battle::PlayerCard* card = _selectedCard.Get();
    InventoryDeck* deck = _inventoryDeck.Get();
    InventoryCards* cards = _inventoryCards.Get();
    if (!card || !deck || !cards || !deck->CheckCardInDeck(card)) return;
    // Checked before either holder is touched, so a full inventory leaves the card in the deck.
    if (!cards->HasEmptySlot()) {
        ShowFullInventoryNotice();
        return;
    }
    auto batch = SavedProgress(GetEngine()).Batch();  // the deck and the inventory change together
    // The inventory is written before the deck lets the card go.
    deck->RemoveCard(card, false);
    cards->AddCard(card, nullptr, true);
    deck->SaveCards();

    HideSelection();
    shell::PlayEffect("MoveCard");
    // The card is still selected but has left the deck, so the check switches the remove button
    // off.
    CheckButtons();
}

void InventoryCardMover::HideSelection() {
    if (platform::Image* outline = _selectedOutline.Get()) {
        GetEngine().Tweens().Kill(outline->GetNode());
        GetEngine().Tweens().Scale(outline->GetNode(), 0.0f, 0.1);
    }
    if (auto* shower = _inventoryCardDataShower.Get()) shower->ShowEmpty();
}

void InventoryCardMover::ShowFullInventoryNotice() {
    battle::PlayerCard* card = _selectedCard.Get();
    const std::string name = card && card->CharacterData() ? card->CharacterData()->Name() : std::string();
    platform::Log::Info(fmt::format("Inventory full: {0} stays in the deck", name));
    platform::Text* notice = _fullInventoryText.Get();
    if (!notice) return;
    auto& tweens = GetEngine().Tweens();
    platform::Node& node = notice->GetNode();
    // Stops the delayed shrink of an earlier notice, which would otherwise cut this one short.
    tweens.Kill(node);
    tweens.Scale(node, 1.0f, 0.3).From(0.0f);
    // Given no start value: one would be written at once, over the zero from which the notice pops
    // in.
    tweens.Scale(node, 0.0f, 0.2).SetDelay(FullNoticeSeconds);
}

DECK_MEMBERS(InventoryCardMover,
    DECK_SCENE_FIELD(_selectedOutline),
    DECK_SCENE_FIELD(_removeCardButton),
    DECK_SCENE_FIELD(_inventoryCardDataShower),
    DECK_SCENE_FIELD(_inventoryDeck),
    DECK_SCENE_FIELD(_inventoryCards),
    DECK_SCENE_FIELD(_fullInventoryText),
    DECK_FIELD(_selectedCard))

}  // namespace inventory
