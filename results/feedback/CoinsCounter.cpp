/*
 * Keeps one running coin total and plays each gain as a slow count. A gain starts a routine that
 * raises the total and the level's count together, one coin per step, and saves when it ends;
 * spending changes and saves the same total at once. Routines and spending work on the same total,
 * so they may overlap without losing coins.
 */
#include "results/feedback/CoinsCounter.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "results/feedback/FlyingImages.h"

namespace results {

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
    StartRoutine(SmoothAddingCoins(count));
}

// AddCoins(5) shows the first new coin after 1 s and the fifth 0.4 s later, and saves 1.5 s after
// the gain. Until then the store holds the old total, unless TryGetCoins saves in between.
platform::Routine CoinsCounter::SmoothAddingCoins(int count) {
    co_await platform::WaitSeconds(1);
    for (int i = 0; i < count; ++i) {
        ++_currentCount;
        ++_currentLevelCount;
        ShowCount();
        co_await platform::WaitSeconds(0.1);
    }
    progress::SavedProgress(GetEngine()).SetCoins(_currentCount);
}

bool CoinsCounter::TryGetCoins(int count) {
    // With 10 coins, a price of 10 is covered and leaves 0, while 11 returns false and leaves the
    // total at 10.
    bool covered = _currentCount >= count;
    if (covered) _currentCount -= count;
    progress::SavedProgress(GetEngine()).SetCoins(_currentCount);
    ShowCount();
    return covered;
}

int CoinsCounter::GetCurrentLevelReward() {
    int reward = _currentLevelCount;
    _currentLevelCount = 0;
    return reward;
}

void CoinsCounter::ShowCount() {
    if (auto* text = _countText.Get()) text->SetText(std::to_string(_currentCount));
}

void CoinsCounter::DescribeMembers(platform::Members& m) const {
    m.Field("_countText", _countText);
    m.Field("_coinsImages", _coinsImages);
    m.Field("_currentCount", _currentCount);
    m.Field("_currentLevelCount", _currentLevelCount);
    m.Field("CurrentCount", _currentCount);
    m.Field("CurrentLevelCount", _currentLevelCount);
}

}  // namespace results
