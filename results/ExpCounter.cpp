/*
 * Keeps a count that starts at zero, raises it step by step while star images fly, and copies it
 * to the win text when the battle is won.
 */
#include "results/ExpCounter.h"

#include <fmt/format.h>

#include "feedback/FlyingImages.h"
#include "feedback/GainCount.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Text.h"

namespace results {

namespace flying_images = feedback::flying_images;
namespace gain_count = feedback::gain_count;

ExpCounter* ExpCounter::Instance() { return platform::SingleInstance<ExpCounter>::Get(); }

void ExpCounter::OnCreated() {
    // An instance that is not the first to register stops here and leaves its texts as they were.
    if (!platform::SingleInstance<ExpCounter>::RegisterFirstWins(this)) return;
    _currentCount = 0;
    gain_count::ShowNumber(_countText, _currentCount);
    if (auto* text = _winText.Get()) text->SetText(fmt::format("x{0}", _currentCount));
}

void ExpCounter::AddExpirience(int count, platform::Vec3 worldPosition) {
    flying_images::Play(GetEngine(), _starsImages, worldPosition);
    StartRoutine(SmoothAddingStars(count));
}

platform::Routine ExpCounter::SmoothAddingStars(int count) {
    // The count rises inside the step callback, not up front, so a win in the middle shows what
    // has been counted so far: two steps into a first gain of 5, the win text reads "x2".
    return gain_count::CountIn(count, [this] {
        ++_currentCount;
        gain_count::ShowNumber(_countText, _currentCount);
    });
}

void ExpCounter::StartActionOnWin() {
    if (auto* text = _winText.Get()) text->SetText(fmt::format("x{0}", _currentCount));
}

DECK_MEMBERS(ExpCounter,
    DECK_SCENE_FIELD(_countText),
    DECK_SCENE_FIELD(_winText),
    DECK_SCENE_FIELD(_starsImages),
    DECK_FIELD(_currentCount),
    DECK_PROPERTY(CurrentCount))

}  // namespace results
