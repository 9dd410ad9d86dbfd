/*
 * Turns a row position into a slider fill and glides the slider there. SetParameters has to come
 * first, since the fill is a share of the count it stores.
 */
#include "battle/LevelProgressBar.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace battle {

void LevelProgressBar::SetParameters(int count, const std::optional<std::string>& finishSprite) {
    _totalCount = static_cast<float>(count);
    if (!finishSprite) return;
    if (auto* image = _finishCardImage.Get()) image->SetPicture(*finishSprite);
}

void LevelProgressBar::MoveToCurrentPosition(int position) {
    auto* slider = _slider.Get();
    // Until a positive count is set the bar stays still, which also keeps the division below from
    // a zero divisor.
    if (!slider || _totalCount <= 0) return;
    // Position 2 of 8 rows gives 0.25.
    const float end = static_cast<float>(position) / _totalCount;
    platform::Weak<platform::Slider> weakSlider(slider);
    GetEngine().Tweens().Float(
        slider->GetNode(), [weakSlider] { return weakSlider ? weakSlider->Value() : 0.0f; },
        [weakSlider](float value) {
            if (weakSlider) weakSlider->SetValue(value);
        },
        end, MoveDuration);
}

DECK_MEMBERS(LevelProgressBar,
    DECK_SCENE_FIELD(_slider),
    DECK_SCENE_FIELD(_finishCardImage),
    DECK_FIELD(_totalCount))

}  // namespace battle
