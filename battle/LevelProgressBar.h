#pragma once
// The progress bar above the field: a slider that moves one step per move, from 0 to 1 over the
// level's rows, with the level's finish card shown at its end.
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Slider;
}  // namespace platform

namespace battle {

class LevelProgressBar : public platform::Behaviour {
    DECK_BEHAVIOUR(LevelProgressBar, platform::Behaviour)
public:
    static constexpr double MoveDuration = 0.7;

    LevelProgressBar() = default;

    // Remembers the row count; shows the finish picture only when the preset has one.
    void SetParameters(int count, const std::optional<std::string>& finishSprite);
    // Tweens the slider to position / row count.
    void MoveToCurrentPosition(int position);

    float TotalCount() const { return _totalCount; }

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Slider> _slider;
    platform::Weak<platform::Image> _finishCardImage;

private:
    float _totalCount = 0;
};

}  // namespace battle
