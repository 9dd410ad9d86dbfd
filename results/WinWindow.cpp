/*
 * Opens the win window once the battle is won and no upgrade popup holds it back. StartActionOnWin
 * and CheckPopups each record one of these conditions, and whichever completes the pair calls
 * OpenWindow. That fills in the coins and grows the window; when it has grown, ActivateStars plays
 * and saves the rating and the deck row loads.
 */
#include "results/WinWindow.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "battle/GameDeck.h"
#include "feedback/CoinsCounter.h"
#include "feedback/Vibration.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "results/CollectCardPopup.h"
#include "results/WinDeck.h"
#include "results/WinRules.h"
#include "shell/PlayEffect.h"

namespace results {

using feedback::CoinsCounter;
using feedback::Vibration;

using platform::Node;

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

constexpr double RatingAfterLastStar = 0.4;  // the star has grown (0.4 s) and is landing
constexpr double RatingGrowTime = 0.3;

}  // namespace

void WinWindow::StartActionOnWin() {
    // Logged before the flag changes, so the first win prints False for WIN.
    platform::Log::Info(fmt::format("WIN {0}    Popup {1}", BoolText(_isActivated), BoolText(_isPopupOpened)));
    _isActivated = true;
    if (_isPopupOpened) return;  // opens when the last upgrade window closes
    OpenWindow();
}

void WinWindow::CheckPopups(bool isOpen) {
    _isPopupOpened = isOpen;
    if (_isActivated && !isOpen) OpenWindow();
}

void WinWindow::OpenWindow() {
    // Both callers can get here again, for example when a popup closes after the window is open. A
    // second pass would restart the animations and take the level reward again, after the counter
    // has reset it.
    if (_isOpened) return;
    _isOpened = true;
    int coins = 0;
    if (auto* counter = CoinsCounter::Instance()) coins = counter->GetCurrentLevelReward();
    if (auto* text = _coinsText.Get()) text->SetText(fmt::format("x{0}", coins));

    auto& engine = GetEngine();
    // The scene may be gone before the tween ends, 1.5 s from now, so the callback checks that the
    // window still exists.
    platform::Weak<WinWindow> self(this);
    engine.Tweens().Scale(GetNode(), 1, 0.5).SetDelay(1).OnComplete([self] {
        WinWindow* window = self.Get();
        if (!window) return;
        battle::GameDeck* deck = window->_gameDeck.Get();
        window->ActivateStars(deck ? deck->CurrentCardsCount() : 0);
        if (auto* winDeck = window->_winDeck.Get()) winDeck->LoadCards();
    });

    int totalLevel = progress::SavedProgress(engine).TotalLevel();
    double nextDelay = 2;
    // Saved index 2 is level 3 for the player, (2 + 1) % 3 == 0, so the collection popup is shown
    // and the next button waits 4 s instead of 2.
    if (OpensCollectionPopup(totalLevel)) {
        if (auto* popup = _collectCardPopup.Get()) popup->ShowPopup(3.5f);
        nextDelay = 4;
    }
    if (Node* next = _buttonNext.Get()) engine.Tweens().Scale(*next, 1, 0.5).SetDelay(nextDelay);
}

void WinWindow::ActivateStars(int count) {
    battle::GameDeck* deck = _gameDeck.Get();
    // The count passed in matters only without a deck; otherwise the deck is read again here.
    int stars = deck ? StarRating(deck->CurrentCardsCount(), deck->StartCardsCount()) : count;

    // Timed to the first star, which also starts after 1 s.
    Invoke(1.0, [this] { PlayStarsSound(); });

    auto& tweens = GetEngine().Tweens();
    // The engine owns both the tweens and the haptics: a star's callback cannot outlive them.
    platform::Haptics& haptics = GetEngine().GetHaptics();
    // Limited by the shorter of the two scene lists, so neither is indexed past its end.
    int shown = std::min<int>(stars, static_cast<int>(std::min(_stars.size(), _starsPositions.size())));
    for (int i = 0; i < shown; ++i) {
        Node* star = _stars[static_cast<std::size_t>(i)].Get();
        Node* place = _starsPositions[static_cast<std::size_t>(i)].Get();
        if (!star || !place) continue;
        // Stars start 0.3 s apart, at 1.0, 1.3 and 1.6 s. The third lands at 2.2 s, and its punch
        // and vibration follow from there.
        double d = 1.0 + 0.3 * i;
        tweens.Scale(*star, 1, 0.4).SetDelay(d);
        // The target is a local position, so a star reaches its place only if both are laid out in
        // the same parent space.
        tweens.LocalMove(*star, place->LocalPosition(), 0.6).SetDelay(d).SetEase(platform::Ease::InOutBack);
        tweens.Rotate(*star, place->LocalRotation(), 1, platform::RotateMode::ShortestWay).SetDelay(d);
        tweens.PunchScale(*star, platform::Vec3::Uniform(0.8f), 0.3, 3, 1).SetDelay(d + 0.6).OnComplete([&haptics] {
            Vibration::VibrateLittle(haptics);
        });
    }

    if (auto* word = _rewardText.Get()) {
        // With no word for the rating, the label keeps its text but still grows.
        if (std::string_view rating = RatingWord(stars); !rating.empty()) word->SetText(std::string(rating));
        // The word rates what the stars show: it grows as the last lit star comes to rest, never
        // before the first one lights. (The scene may show it from the start by not hiding it.)
        const double lastStar = 1.0 + 0.3 * std::max(shown - 1, 0);
        // For three stars the word grows from 2.0 to 2.3 s; with none shown, max() keeps the start
        // at 1.4 s.
        tweens.Scale(word->GetNode(), 1, RatingGrowTime).SetDelay(lastStar + RatingAfterLastStar);
    }

    progress::SavedProgress progress(GetEngine());
    // Saved under the current total level, so this must run before that index moves on. The rating
    // itself is stored, not the number of star images shown.
    progress.SetLevelStars(progress.TotalLevel(), stars);
}

void WinWindow::PlayStarsSound() {
    shell::PlayEffect("Stars");
}

DECK_MEMBERS(WinWindow,
    DECK_SCENE_FIELD(_winDeck),
    DECK_SCENE_FIELD(_gameDeck),
    DECK_SCENE_FIELD(_collectCardPopup),
    DECK_SCENE_FIELD(_rewardText),
    DECK_SCENE_FIELD(_coinsText),
    DECK_SCENE_FIELD(_buttonNext),
    DECK_SCENE_FIELD(_stars),
    DECK_SCENE_FIELD(_starsPositions),
    DECK_FIELD(_isPopupOpened),
    DECK_FIELD(_isActivated),
    DECK_FIELD(_isOpened))

}  // namespace results
