#include "battle/CardsSequenceMover.h"

#include <fmt/format.h>

#include "battle/Card.h"
#include "battle/FieldCardTemplate.h"
#include "battle/FinishAction.h"
#include "battle/LevelProgressBar.h"
#include "battle/LevelsDataSO.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"

namespace battle {
namespace {

float AdvanceDelay() {
    return platform::Random::Range(CardsSequenceMover::AdvanceDelayMin, CardsSequenceMover::AdvanceDelayMax);
}

}  // namespace

void CardsSequenceMover::SetLevelPreset(int number) {
    const LevelData* preset = _levelsDataSO ? _levelsDataSO->TryGetLevelData(number) : nullptr;
    if (!preset) {
        platform::Log::Error(fmt::format("CardsSequenceMover: no level preset for level {0}", number));
        return;
    }
    _currentCardsPrefabs = preset->CardsPrefabs();
    for (auto& background : _backgrounds)
        if (auto* image = background.Get()) image->SetPicture(preset->BackgroundSprite());
    if (auto* bar = _levelProgressBar.Get())
        bar->SetParameters(static_cast<int>(_currentCardsPrefabs.size()), preset->FinishCardSprite());

    // The first layout: preset rows 0, 1 and 2; only the front row is in play.
    _currentPrefabsNumber = 0;
    for (std::size_t i = 0; i < _firstRaw.size(); ++i) {
        Card* card = _firstRaw[i] ? CreateCard(_currentPrefabsNumber, static_cast<int>(i), *_firstRaw[i]) : nullptr;
        if (card) Engage(*card);
        _cardsFirstRaw.SetCard(static_cast<int>(i), card);
    }
    _currentPrefabsNumber = 1;
    for (std::size_t i = 0; i < _secondRaw.size(); ++i) {
        Card* card = _secondRaw[i] ? CreateCard(_currentPrefabsNumber, static_cast<int>(i), *_secondRaw[i]) : nullptr;
        _cardsSecondRaw.SetCard(static_cast<int>(i), card);
    }
    _currentPrefabsNumber = 2;
    for (std::size_t i = 0; i < _thirdRaw.size(); ++i) {
        Card* card = _thirdRaw[i] ? CreateCard(_currentPrefabsNumber, static_cast<int>(i), *_thirdRaw[i]) : nullptr;
        _cardsThirdRaw.SetCard(static_cast<int>(i), card);
    }
}

void CardsSequenceMover::MoveSequence(Card* coveredCard) {
    auto& tweens = GetEngine().Tweens();
    const int rows = static_cast<int>(_currentCardsPrefabs.size());

    if (auto* background = _backgroundTransform.Get())
        tweens.MoveY(*background, background->WorldPosition().y - BackgroundStep, BackgroundDuration);

    ++_currentPrefabsNumber;
    const int c = _currentPrefabsNumber;
    if (auto* bar = _levelProgressBar.Get()) bar->MoveToCurrentPosition(c - 2);

    // The front row leaves play; the cards the player passed by grey and slide away.
    for (int i = 0; i < 3; ++i) {
        Card* card = _cardsFirstRaw.GetCard(i).Get();
        if (!card) continue;
        card->CoveredByPlayerCard.Unsubscribe(this);
        if (card == coveredCard) continue;
        card->Deactivate();
        platform::Node& node = card->GetNode();
        tweens.LocalMoveY(node, node.LocalPosition().y - PassedSlide, PassedDuration);
    }

    if (c < rows + 2) {
        for (std::size_t i = 0; i < _firstRaw.size(); ++i) {
            const int slot = static_cast<int>(i);
            platform::Weak<Card> moving = _cardsSecondRaw.GetCard(slot);
            _cardsFirstRaw.SetCard(slot, moving);
            Card* card = moving.Get();
            platform::Node* anchor = _firstRaw[i].Get();
            if (!card || !anchor) continue;
            platform::Node& node = card->GetNode();
            tweens.Scale(node, anchor->LocalScale(), AdvanceDuration);
            tweens.Move(node, anchor->WorldPosition(), AdvanceDuration).SetDelay(AdvanceDelay());
            tweens.Rotate(node, anchor->LocalRotation(), AdvanceDuration, platform::RotateMode::ShortestWay)
                .SetDelay(AdvanceDelay());
            // Playable at once, while it still moves in.
            Engage(*card);
        }
    }

    if (c < rows + 1) {
        for (std::size_t i = 0; i < _secondRaw.size(); ++i) {
            const int slot = static_cast<int>(i);
            platform::Weak<Card> moving = _cardsThirdRaw.GetCard(slot);
            _cardsSecondRaw.SetCard(slot, moving);
            Card* card = moving.Get();
            platform::Node* anchor = _secondRaw[i].Get();
            if (!card || !anchor) continue;
            platform::Node& node = card->GetNode();
            tweens.Scale(node, anchor->LocalScale(), AdvanceDuration);
            tweens.Move(node, anchor->WorldPosition(), AdvanceDuration).SetDelay(AdvanceDelay());
        }
    }

    if (c < rows) {
        for (std::size_t i = 0; i < _thirdRaw.size(); ++i) {
            const int slot = static_cast<int>(i);
            platform::Node* anchor = _thirdRaw[i].Get();
            Card* card = anchor ? CreateCard(c, slot, *anchor) : nullptr;
            _cardsThirdRaw.SetCard(slot, card);
            if (!card) continue;
            platform::Node& node = card->GetNode();
            node.SetLocalScale(0.0f);
            tweens.Scale(node, anchor->LocalScale(), AdvanceDuration).SetDelay(NewRowDelay);
        }
    }

    if (c >= rows + 2)
        if (auto* finish = _finishAction.Get()) finish->Activate(FinishType::Win);
}

Card* CardsSequenceMover::CreateCard(int row, int slot, platform::Node& anchor) {
    if (row < 0 || row >= static_cast<int>(_currentCardsPrefabs.size())) return nullptr;
    const FieldCardTemplate* source = _currentCardsPrefabs[static_cast<std::size_t>(row)].GetCard(slot);
    if (!source) return nullptr;
    const platform::Vec3 anchorRotation = anchor.LocalRotation();
    platform::Node* node = GetEngine().Instantiate(*source, &GetNode(), anchor.WorldPosition(),
                                                   platform::Vec3{anchorRotation.x, anchorRotation.y,
                                                                  anchor.WorldRotationZ()});
    if (!node) return nullptr;
    node->SetLocalScale(anchor.LocalScale());
    return node->GetBehaviour<Card>();
}

void CardsSequenceMover::Engage(Card& card) {
    card.CoveredByPlayerCard.Unsubscribe(this);  // a card is heard once
    card.CoveredByPlayerCard.Subscribe(this, [this](Card* covered) { MoveSequence(covered); });
    card.SwitchActivation(true);
}

void CardsSequenceMover::DescribeMembers(platform::Members& m) const {
    m.Field("_finishAction", _finishAction);
    m.Field("_levelsDataSO", _levelsDataSO);
    m.Field("_levelProgressBar", _levelProgressBar);
    m.Field("_backgroundTransform", _backgroundTransform);
    m.Field("_backgrounds", _backgrounds);
    m.Field("_firstRaw", _firstRaw);
    m.Field("_secondRaw", _secondRaw);
    m.Field("_thirdRaw", _thirdRaw);
    m.Field("_currentCardsPrefabs", _currentCardsPrefabs);
    m.Field("_cardsFirstRaw", _cardsFirstRaw);
    m.Field("_cardsSecondRaw", _cardsSecondRaw);
    m.Field("_cardsThirdRaw", _cardsThirdRaw);
    m.Field("_currentPrefabsNumber", _currentPrefabsNumber);
}

}  // namespace battle
