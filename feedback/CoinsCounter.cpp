#include "feedback/CoinsCounter.h"

#include "feedback/FlyingImages.h"
#include "feedback/GainCount.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"

namespace feedback {

CoinsCounter* CoinsCounter::Instance() { return platform::SingleInstance<CoinsCounter>::Get(); }

void CoinsCounter::OnCreated() {
    if (platform::SingleInstance<CoinsCounter>::RegisterFirstWins(this)) {
        progress::SavedProgress progress(GetEngine());
        _currentCount = progress.Coins();
        ShowCount();
        // After a reset of progress the purse starts again from the empty store: a count still
        // running would otherwise save the old total back.
        progress.Erased().Subscribe(this, [this] {
            StopAllRoutines();
            _currentLevelCount = 0;
            _currentCount = progress::SavedProgress(GetEngine()).Coins();
            ShowCount();
        });
    }
    GetEngine().MarkPersistent(GetNode());
}

void CoinsCounter::AddCoins(int count, platform::Vec3 worldPosition) {
    flying_images::Play(GetEngine(), _coinsImages, worldPosition);
    if (count > 0) _coinsToCount += count;
    StartRoutine(SmoothAddingCoins(count));
}

platform::Routine CoinsCounter::SmoothAddingCoins(int count) {
    return gain_count::CountIn(
        count,
        [this] {
            // The purse holds what the save can: the shown total stops at the same cap.
            if (_currentCount < progress::SavedProgress::MaxCoins) ++_currentCount;
            --_coinsToCount;
            if (_coinsTakenAhead > 0)
                --_coinsTakenAhead;  // the level that won this coin has shown it already
            else
                ++_currentLevelCount;
            ShowCount();
        },
        [this] { progress::SavedProgress(GetEngine()).SetCoins(_currentCount); });
}

bool CoinsCounter::TryGetCoins(int count) {
    bool covered = _currentCount >= count;
    if (covered) _currentCount -= count;
    progress::SavedProgress(GetEngine()).SetCoins(_currentCount);
    ShowCount();
    return covered;
}

int CoinsCounter::GetCurrentLevelReward() {
    int reward = _currentLevelCount + (_coinsToCount - _coinsTakenAhead);
    StartLevel();
    return reward;
}

void CoinsCounter::StartLevel() {
    _currentLevelCount = 0;
    _coinsTakenAhead = _coinsToCount;
}

void CoinsCounter::ShowCount() { gain_count::ShowNumber(_countText, _currentCount); }

DECK_MEMBERS(CoinsCounter,
    DECK_SCENE_FIELD(_countText),
    DECK_SCENE_FIELD(_coinsImages),
    DECK_FIELD(_currentCount),
    DECK_FIELD(_currentLevelCount),
    DECK_FIELD(_coinsToCount),
    DECK_FIELD(_coinsTakenAhead),
    DECK_PROPERTY(CurrentCount),
    DECK_PROPERTY(CurrentLevelCount))

}  // namespace feedback
