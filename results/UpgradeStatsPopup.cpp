/*
 * Turns the cards' level-up events into a queue of stat choices and shows one choice window at a
 * time. LevelUpShown adds to the queue, a button applies the stat and closes or moves on, and the
 * win window is held back from the first announcement until both the queue and the announcement
 * count are empty. _currentCardNumber follows the queue as its last index, with -1 for empty, so
 * adding and removing a card must change both together.
 */
#include "results/UpgradeStatsPopup.h"

#include <algorithm>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"
#include "battle/StartWindow.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/SingleInstance.h"
#include "platform/TweenManager.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "results/WinWindow.h"
#include "feedback/SkillsShower.h"
#include "shell/PlayEffect.h"

namespace results {

using platform::Node;

namespace {

constexpr platform::Vec3 WindowOffset{0, 200, 0};

}  // namespace

std::string UpgradeStatsPopup::TitleFor(const std::string& heroName) { return heroName + " levels up!"; }

UpgradeStatsPopup* UpgradeStatsPopup::Instance() { return platform::SingleInstance<UpgradeStatsPopup>::Get(); }

void UpgradeStatsPopup::OnCreated() {
    if (!platform::SingleInstance<UpgradeStatsPopup>::RegisterFirstWins(this)) return;
    // The announcement holds the win window back at once, before the card has joined the queue;
    // otherwise a win in between would open it too early.
    battle::PlayerCard::LevelUpComing.Subscribe(this, [this](battle::PlayerCard&) {
        ++_levelUpsComing;
        UsePopup();
    });
    battle::PlayerCard::LevelUpShown.Subscribe(this, [this](battle::PlayerCard& card) { AddToSequence(&card); });
    battle::PlayerCard::LevelUpSettled.Subscribe(this, [this](battle::PlayerCard&) { SettleLevelUp(); });
    battle::PlayerCard::StatChoicesOwed.Subscribe(this, [this](battle::PlayerCard& card, int owed) {
        // The queue is counted once, before the loop, so choices added by these calls are not
        // counted again: with 3 owed and 1 queued, ShowLevelUp runs twice.
        for (int queued = QueuedChoices(card); queued < owed; ++queued) card.ShowLevelUp();
    });
    if (auto* start = _startWindow.Get())
        start->Clicked.Subscribe(this, [this] {
            if (_currentCardNumber >= 0) ShowWindow();  // a choice queued while the window was up
        });
}

int UpgradeStatsPopup::QueuedChoices(const battle::PlayerCard& card) const {
    const battle::CharacterDataSO* character = card.CharacterData();
    if (!character) return 0;
    int queued = 0;
    for (const auto& weak : _cardsSequence)
        if (const battle::PlayerCard* other = weak.Get())
            if (other->CharacterData() && other->CharacterData()->Name() == character->Name()) ++queued;
    return queued;
}

bool UpgradeStatsPopup::StartWindowIsUp() const {
    const battle::StartWindow* start = _startWindow.Get();
    return start && !start->IsClosed();
}

void UpgradeStatsPopup::SettleLevelUp() {
    // Stops at zero, so a settlement without a matching announcement cannot push the count
    // negative and cancel out a later one.
    if (_levelUpsComing > 0) --_levelUpsComing;
    ReleaseWhenDone();
}

void UpgradeStatsPopup::ReleaseWhenDone() {
    // Both the last choice and the last settlement end up here, and whichever comes second does
    // the release. If the queue empties with one level-up still announced, this returns and
    // SettleLevelUp releases later.
    if (_currentCardNumber >= 0 || _levelUpsComing > 0) return;
    // A card going away with its scene settles its announcement: a scene that is being left
    // opens no window.
    if (GetNode().IsDestroyPending()) return;
    if (auto* window = _winWindow.Get()) window->CheckPopups(false);
}

void UpgradeStatsPopup::UsePopup() {
    if (auto* window = _winWindow.Get()) window->CheckPopups(true);
}

void UpgradeStatsPopup::AddToSequence(battle::PlayerCard* playerCard) {
    // Read before the number goes up: it tells whether a window is already shown or waiting for
    // the start window.
    bool wasEmpty = _currentCardNumber == -1;
    _cardsSequence.emplace_back(playerCard);
    ++_currentCardNumber;
    if (!wasEmpty) return;  // the card waits for the window shown now
    UsePopup();
    if (StartWindowIsUp()) return;  // shown when the start window is tapped away
    ShowWindow();
}

void UpgradeStatsPopup::ShowWindow() {
    // Needs a non-empty queue. It takes the last entry: if B and C were queued while A was shown,
    // C comes next, then B.
    _currentCard = _cardsSequence[static_cast<std::size_t>(_currentCardNumber)];
    auto& tweens = GetEngine().Tweens();
    Node* window = _windowTransform.Get();
    // A card queued while the last close is still shrinking the popup: the close's tweens stop,
    // or they would hide the new window and leave its choice (and a waiting win) out of reach.
    tweens.Kill(GetNode());
    if (window) tweens.Kill(*window);
    for (const auto& button : _buttons)
        if (Node* node = button.Get()) tweens.Kill(*node);
    if (auto* reward = _rewardText.Get()) tweens.Kill(reward->GetNode());
    SetTakesTaps(true);
    battle::PlayerCard* card = _currentCard.Get();
    if (auto* title = _titleText.Get(); title && card && card->CharacterData())
        title->SetText(TitleFor(card->CharacterData()->Name()));
    if (window) {
        // If the card is gone the window opens where it last stood, and the choice can still be
        // made and cleared from the queue.
        if (card) window->SetWorldPosition(card->GetNode().WorldPosition() + WindowOffset);
        // Grown, the window speaks for the level-up: the card's rising "Level UP" goes.
        platform::Weak<battle::PlayerCard> shownFor(card);
        // The callback runs 0.6 s from now, when the card may no longer exist, so it holds a weak
        // reference.
        tweens.Scale(*window, 1, 0.3).SetDelay(0.3).OnComplete([shownFor] {
            if (auto* captions = feedback::SkillsShower::Instance(); captions && shownFor) captions->PutAwayFrom(shownFor->GetNode());
        });
    }
    tweens.Scale(GetNode(), 1, 0.3).SetDelay(0.3);
    for (const auto& button : _buttons)
        if (Node* node = button.Get()) tweens.Scale(*node, 1, 0.5);
    // The reward line is hidden while a choice is open; CloseAfterChoice grows it only after the
    // last one.
    if (auto* reward = _rewardText.Get()) tweens.Scale(reward->GetNode(), 0, 0.1);
}

void UpgradeStatsPopup::SetTakesTaps(bool takes) {
    // The window lies outside the popup's own node, so each needs its own panel group switched; a
    // node without one is skipped.
    for (Node* node : {&GetNode(), _windowTransform.Get()}) {
        if (!node) continue;
        if (auto* group = node->GetBehaviour<platform::PanelGroup>()) {
            group->SetBlocksTaps(takes);
            group->SetInteractable(takes);
        }
    }
}

void UpgradeStatsPopup::UpgradeArmor() {
    // The buttons take time to shrink after the last choice, and a late tap must not grant another
    // stat or lower the number below -1.
    if (_currentCardNumber < 0) return;  // no window is shown
    if (battle::PlayerCard* card = _currentCard.Get()) card->AddStatsArmor();
    if (auto* reward = _rewardText.Get()) reward->SetText("+1 Armor");
    shell::PlayEffect("Click");
    CloseAfterChoice();
}

void UpgradeStatsPopup::UpgradeDamage() {
    if (_currentCardNumber < 0) return;
    if (battle::PlayerCard* card = _currentCard.Get()) card->AddStatsDamage();
    if (auto* reward = _rewardText.Get()) reward->SetText("+1 Damage");
    shell::PlayEffect("Click");
    CloseAfterChoice();
}

void UpgradeStatsPopup::CloseAfterChoice() {
    // Searched for rather than popped from the back, because cards queued while the window was up
    // now stand behind the current one.
    auto upgraded = std::find(_cardsSequence.begin(), _cardsSequence.end(), _currentCard);
    if (upgraded != _cardsSequence.end()) _cardsSequence.erase(upgraded);
    --_currentCardNumber;
    if (_currentCardNumber >= 0) {
        ShowWindow();
        return;
    }

    // The choice is made: the next tap belongs to the field, while the popup still shrinks away.
    SetTakesTaps(false);
    auto& tweens = GetEngine().Tweens();
    if (auto* reward = _rewardText.Get()) {
        // The reward is full size at 0.3 s and gone at 0.8 s; the popup and window shrink from 0.9
        // to 1.1 s, so the reward is read before they go.
        tweens.Scale(reward->GetNode(), 1, 0.3);
        tweens.Scale(reward->GetNode(), 0, 0.1).SetDelay(0.7);
    }
    for (const auto& button : _buttons)
        if (Node* node = button.Get()) tweens.Scale(*node, 0, 0.2);
    tweens.Scale(GetNode(), 0, 0.2).SetDelay(0.9);
    if (Node* window = _windowTransform.Get()) tweens.Scale(*window, 0, 0.2).SetDelay(0.9);
    // The win window is released now, not after the shrinking; its own 1 s delay covers most of
    // that time.
    ReleaseWhenDone();
}

DECK_MEMBERS(UpgradeStatsPopup,
    DECK_SCENE_FIELD(_rewardText),
    DECK_FIELD(_titleText),
    DECK_SCENE_FIELD(_windowTransform),
    DECK_SCENE_FIELD(_winWindow),
    DECK_SCENE_FIELD(_buttons),
    DECK_SCENE_FIELD(_startWindow),
    DECK_FIELD(_currentCard),
    DECK_FIELD(_currentCardNumber),
    DECK_FIELD(_cardsSequence),
    DECK_FIELD(_levelUpsComing))

}  // namespace results
