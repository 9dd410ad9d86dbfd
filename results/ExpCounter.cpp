#include "results/ExpCounter.h"

#include <string>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Text.h"
#include "results/feedback/FlyingImages.h"

namespace results {

ExpCounter* ExpCounter::Instance() { return platform::SingleInstance<ExpCounter>::Get(); }

void ExpCounter::OnCreated() {
    if (!platform::SingleInstance<ExpCounter>::RegisterFirstWins(this)) return;
    _currentCount = 0;
    if (auto* text = _countText.Get()) text->SetText(std::to_string(_currentCount));
    if (auto* text = _winText.Get()) text->SetText(fmt::format("x{0}", _currentCount));
}

void ExpCounter::AddExpirience(int count, platform::Vec3 worldPosition) {
    flying_images::Play(GetEngine(), _starsImages, worldPosition);
    StartRoutine(SmoothAddingStars(count));
}

platform::Routine ExpCounter::SmoothAddingStars(int count) {
    co_await platform::WaitSeconds(1);
    for (int i = 0; i < count; ++i) {
        ++_currentCount;
        if (auto* text = _countText.Get()) text->SetText(std::to_string(_currentCount));
        co_await platform::WaitSeconds(0.1);
    }
}

void ExpCounter::StartActionOnWin() {
    if (auto* text = _winText.Get()) text->SetText(fmt::format("x{0}", _currentCount));
}

void ExpCounter::DescribeMembers(platform::Members& m) const {
    m.Field("_countText", _countText);
    m.Field("_winText", _winText);
    m.Field("_starsImages", _starsImages);
    m.Field("_currentCount", _currentCount);
    m.Field("CurrentCount", _currentCount);
}

}  // namespace results
