/*
 * Creates the saved deck's cards under its own node when enabled, subscribes to each card's Died
 * event and counts the deaths until no card is left. The start count is taken once the loop has
 * ended, and the first frame uses it to leave a battle that has no card. Each death pairs the card
 * with the next marker; after every frame the row is laid out first and the markers are then moved
 * onto their cards, so they copy fresh positions.
 */
#include "battle/GameDeck.h"

#include "battle/AllCardsSO.h"
#include "battle/CharacterDataSO.h"
#include "battle/FinishAction.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardTemplate.h"
#include "battle/SavedDeckCards.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "progress/SavedProgress.h"
#include "shell/SceneNames.h"

namespace battle {
namespace {

constexpr double FallenMarkerDelay = 0.6;

}  // namespace

void GameDeck::OnEnabled() { CreateCards(); }

void GameDeck::OnFirstFrame() {
    if (_startCardsCount == 0) GetEngine().LoadScene(shell::scene_names::Inventory);
}

void GameDeck::CreateCards() {
    auto& engine = GetEngine();
    const progress::SavedProgress progress(engine);
    for (int slot = 0; slot < SlotsCount; ++slot) {
        const PlayerCardTemplate* prefab = SavedDeckCards::Card(progress, _allCardsSO, slot);
        // A skipped slot adds nothing to the count: with only slots 0 and 2 filled, the level
        // starts with 2 cards.
        if (!prefab) continue;
        if (CharacterDataSO* character = prefab->CharacterData()) _characters.push_back(character);
        platform::Node* cardNode = engine.Instantiate(*prefab, &GetNode());
        engine.Tweens().Scale(*cardNode, 0.9f, 0.3);
        if (auto* card = cardNode->GetBehaviour<PlayerCard>())
            card->Died.Subscribe(this, [this](PlayerCard* dead) { CheckForAliveCards(dead); });
        ++_currentCardsCount;
    }
    _startCardsCount = _currentCardsCount;
}

void GameDeck::OnDestroyed() {
    for (CharacterDataSO* character : _characters) character->DropBonuses();
}

void GameDeck::OnAfterFrame() {
    if (_useLayoutUpdate && _horizLayoutGroup) _horizLayoutGroup->ForceLayout();
    for (const Fallen& fallen : _fallen)
        if (PlayerCard* card = fallen.card.Get())
            if (platform::Node* marker = fallen.marker.Get()) marker->SetWorldPosition(card->GetNode().WorldPosition());
}

void GameDeck::CheckForAliveCards(PlayerCard* currentCard) {
    // Unsubscribing comes first because TakeDamage raises Died for every hit that leaves health at
    // 0 or below, and a second one would lower the count again.
    if (currentCard) currentCard->Died.Unsubscribe(this);
    // Markers are handed out in order of death, not by slot: the first card to fall takes marker
    // 0. A death beyond the end of the marker list is still counted below.
    if (currentCard && _fallen.size() < _fallenMarkers.size()) {
        platform::Weak<platform::Node> marker = _fallenMarkers[_fallen.size()];
        _fallen.push_back({platform::Weak<PlayerCard>(currentCard), marker});
        // It grows once the card has shrunk away and flown back to its place (0.6 s at most).
        if (platform::Node* node = marker.Get()) GetEngine().Tweens().Scale(*node, 1, 0.3).SetDelay(FallenMarkerDelay);
    }
    --_currentCardsCount;
    if (_currentCardsCount <= 0 && _finishAction) _finishAction->Activate(FinishType::Lose);
}

DECK_MEMBERS(GameDeck,
    DECK_SCENE_FIELD(_allCardsSO),
    DECK_SCENE_FIELD(_horizLayoutGroup),
    DECK_SCENE_FIELD(_finishAction),
    DECK_SCENE_FIELD(_fallenMarkers),
    DECK_FIELD(_currentCardsCount),
    DECK_FIELD(_startCardsCount),
    DECK_FIELD(_useLayoutUpdate),
    DECK_PROPERTY(CurrentCardsCount),
    DECK_PROPERTY(StartCardsCount))

}  // namespace battle
