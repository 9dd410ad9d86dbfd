/*
 * Runs a level's field as a three-row conveyor driven by covers. Laying out a level fills the rows
 * and subscribes to the front cards; a cover calls back into the move, which drops the old front
 * row, shifts the card handles forward and subscribes to the new front cards, so one move arms the
 * next. A single counter ties together the rows, the progress bar and the win.
 */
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
#include "platform/ui/PanelGroup.h"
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
    // Must be set before the rows are built: CreateCard reads it now and again on later moves.
    _currentCardsPrefabs = preset->CardsPrefabs();
    for (auto& background : _backgrounds)
        if (auto* image = background.Get()) image->SetPicture(preset->BackgroundSprite());
    if (auto* bar = _levelProgressBar.Get())
        bar->SetParameters(static_cast<int>(_currentCardsPrefabs.size()), preset->FinishCardSprite());

    // The first layout: preset rows 0, 1 and 2; only the front row is in play.
    _currentPrefabsNumber = 0;
    CreateRow(_currentPrefabsNumber, _firstRaw, _cardsFirstRaw, [this](Card& card, platform::Node&) { Engage(card); });
    _currentPrefabsNumber = 1;
    CreateRow(_currentPrefabsNumber, _secondRaw, _cardsSecondRaw, {});
    _currentPrefabsNumber = 2;
    CreateRow(_currentPrefabsNumber, _thirdRaw, _cardsThirdRaw, {});
}

void CardsSequenceMover::FadeAway(Card& card) {
    // A passed card slides down through the deck on its way off the screen: a card whose look
    // has a panel group fades out first, so that it never passes over the player's own cards.
    auto* group = card.GetNode().GetBehaviour<platform::PanelGroup>();
    // Without a panel group the card still slides away, only without fading.
    if (!group) return;
    platform::Weak<platform::PanelGroup> weak(group);
    // The fade starts from the group's present alpha. If the group disappears midway, the getter
    // reports the target 0 and the setter does nothing.
    GetEngine().Tweens().Float(
        card.GetNode(), [weak] { return weak ? weak->Alpha() : 0.0f; },
        [weak](float alpha) {
            if (weak) weak->SetAlpha(alpha);
        },
        0.0f, PassedFadeDuration);
}

void CardsSequenceMover::MoveSequence(Card* coveredCard) {
    auto& tweens = GetEngine().Tweens();
    const int rows = static_cast<int>(_currentCardsPrefabs.size());

    if (auto* background = _backgroundTransform.Get())
        tweens.MoveY(*background, background->WorldPosition().y - BackgroundStep, BackgroundDuration);

    ++_currentPrefabsNumber;
    // With 5 preset rows, moves 1 and 2 (c = 3, 4) create rows 3 and 4, move 3 (c = 5) only shifts
    // both rows, move 4 (c = 6) shifts the last row to the front, and move 5 (c = 7) wins.
    const int c = _currentPrefabsNumber;
    // Counts the moves made: the first gives 1, and the winning one gives the number of preset
    // rows.
    if (auto* bar = _levelProgressBar.Get()) bar->MoveToCurrentPosition(c - 2);

    // The front row leaves play; the cards the player passed by grey and slide away.
    for (int i = 0; i < 3; ++i) {
        Card* card = _cardsFirstRaw.GetCard(i).Get();
        if (!card) continue;
        // Done for the covered card too, so that no card of the old front row can advance the
        // field again.
        card->CoveredByPlayerCard.Unsubscribe(this);
        card->LeavePlay();
        // The covered card has its own pop and shrink, so it gets no grey tint, slide or fade.
        if (card == coveredCard) continue;
        card->Deactivate();
        platform::Node& node = card->GetNode();
        tweens.LocalMoveY(node, node.LocalPosition().y - PassedSlide, PassedDuration);
        FadeAway(*card);
    }

    if (c < rows + 2) {
        // The rows shift front to back, since each target is overwritten: filling the second row
        // from the third first would lose the cards due in front.
        AdvanceRow(_cardsSecondRaw, _firstRaw, _cardsFirstRaw, [this, &tweens](Card& card, platform::Node& anchor) {
            tweens.Rotate(card.GetNode(), anchor.LocalRotation(), AdvanceDuration, platform::RotateMode::ShortestWay)
                .SetDelay(AdvanceDelay());
            // Playable at once, while it still moves in.
            Engage(card);
        });
    }
    // Once the preset runs out, the row behind keeps its old handles, but these limits stop it
    // from being read again.
    if (c < rows + 1) AdvanceRow(_cardsThirdRaw, _secondRaw, _cardsSecondRaw, {});
    if (c < rows) {
        // The next preset row grows in at the back.
        CreateRow(c, _thirdRaw, _cardsThirdRaw, [&tweens](Card& card, platform::Node& anchor) {
            platform::Node& node = card.GetNode();
            // CreateCard has already given the card its full scale; it is reset to zero here so
            // that the card can grow in after the delay.
            node.SetLocalScale(0.0f);
            tweens.Scale(node, anchor.LocalScale(), AdvanceDuration).SetDelay(NewRowDelay);
        });
    }

    if (c >= rows + 2)
        if (auto* finish = _finishAction.Get()) finish->Activate(FinishType::Win);
}

void CardsSequenceMover::CreateRow(int presetRow, const Anchors& anchors, CardsRaw& row, const CardStep& then) {
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const int slot = static_cast<int>(i);
        platform::Node* anchor = anchors[i].Get();
        Card* card = anchor ? CreateCard(presetRow, slot, *anchor) : nullptr;
        // The step runs before the card is stored in the row, so it must use its arguments and not
        // look the card up there.
        if (card && then) then(*card, *anchor);
        row.SetCard(slot, card);
    }
}

void CardsSequenceMover::AdvanceRow(const CardsRaw& from, const Anchors& anchors, CardsRaw& to, const CardStep& then) {
    auto& tweens = GetEngine().Tweens();
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const int slot = static_cast<int>(i);
        platform::Weak<Card> moving = from.GetCard(slot);
        // Stored before the null checks so that an empty slot also clears the one in front.
        // Otherwise a card dropped earlier would stay in the row and be dropped again on the next
        // move.
        to.SetCard(slot, moving);
        Card* card = moving.Get();
        platform::Node* anchor = anchors[i].Get();
        if (!card || !anchor) continue;
        platform::Node& node = card->GetNode();
        tweens.Scale(node, anchor->LocalScale(), AdvanceDuration);
        // Scaling starts at once while each flight draws its own delay, so the cards of a row do
        // not set off together.
        tweens.Move(node, anchor->WorldPosition(), AdvanceDuration).SetDelay(AdvanceDelay());
        if (then) then(*card, *anchor);
    }
}

Card* CardsSequenceMover::CreateCard(int row, int slot, platform::Node& anchor) {
    // A preset with fewer than three rows simply leaves the back rows of the first layout empty.
    if (row < 0 || row >= static_cast<int>(_currentCardsPrefabs.size())) return nullptr;
    const FieldCardTemplate* source = _currentCardsPrefabs[static_cast<std::size_t>(row)].GetCard(slot);
    if (!source) return nullptr;
    const platform::Vec3 anchorRotation = anchor.LocalRotation();
    // The z angle is the anchor's world rotation, while x and y are its local angles.
    platform::Node* node = GetEngine().Instantiate(*source, &GetNode(), anchor.WorldPosition(),
                                                   platform::Vec3{anchorRotation.x, anchorRotation.y,
                                                                  anchor.WorldRotationZ()});
    if (!node) return nullptr;
    node->SetLocalScale(anchor.LocalScale());
    return node->GetBehaviour<Card>();
}

void CardsSequenceMover::Engage(Card& card) {
    // A second subscription would make one cover advance the field twice.
    card.CoveredByPlayerCard.Unsubscribe(this);  // a card is heard once
    card.CoveredByPlayerCard.Subscribe(this, [this](Card* covered) { MoveSequence(covered); });
    card.SwitchActivation(true);
}

DECK_MEMBERS(CardsSequenceMover,
    DECK_SCENE_FIELD(_finishAction),
    DECK_SCENE_FIELD(_levelsDataSO),
    DECK_SCENE_FIELD(_levelProgressBar),
    DECK_SCENE_FIELD(_backgroundTransform),
    DECK_SCENE_FIELD(_backgrounds),
    DECK_SCENE_FIELD(_firstRaw),
    DECK_SCENE_FIELD(_secondRaw),
    DECK_SCENE_FIELD(_thirdRaw),
    DECK_FIELD(_currentCardsPrefabs),
    DECK_FIELD(_cardsFirstRaw),
    DECK_FIELD(_cardsSecondRaw),
    DECK_FIELD(_cardsThirdRaw),
    DECK_FIELD(_currentPrefabsNumber))

}  // namespace battle
