#pragma once
// The dimming frame of the tutorial: four dim bands around an opening over the thing the current
// step points at (its hint's target), so that the thing stays bright and can be tapped while the
// rest of the screen steps back. The bands are pictures only: they catch no taps, so a player who
// taps something else than the hint asks is never held up. The opening follows the target every
// frame; with no target (a scene that does not show the step, a card not there yet) the bands
// shrink to nothing.
#include <optional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
}  // namespace platform

namespace tutorial {

class TutorialFrame : public platform::Behaviour {
    DECK_BEHAVIOUR(TutorialFrame, platform::Behaviour)
public:
    // Space left around the target inside the opening, in world units.
    static constexpr float Margin = 18;
    // How far the bands reach from the opening: past the edge of the tallest screen.
    static constexpr float Reach = 3000;

    TutorialFrame() = default;

    // The opening, as its lower-left and upper-right corners in world units; empty when there is none.
    struct Opening {
        platform::Vec2 low, high;
    };
    static std::optional<Opening> OpeningAround(const platform::Node* target);

    void OnAfterFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene: the bands above, below, left of and right of the opening.
    std::vector<platform::Weak<platform::Node>> _bands;
};

}  // namespace tutorial
