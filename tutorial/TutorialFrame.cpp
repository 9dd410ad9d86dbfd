/*
 * Finds the node the current hint points at and lays four bands around it, every frame. The target
 * is looked up afresh through the registered Tutorial, its current panel and the TutorialHint on
 * that panel's node, so no target is remembered between frames.
 */
#include "tutorial/TutorialFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/PanelGroup.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialHint.h"

namespace tutorial {
namespace {

using platform::Vec2;
using platform::Vec3;

// The node of the current step's hint target, when the scene shows the step.
platform::Node* CurrentTarget() {
    Tutorial* tutorial = Tutorial::Instance();
    platform::PanelGroup* panel = tutorial ? tutorial->CurrentStepPanel() : nullptr;
    TutorialHint* hint = panel ? panel->GetNode().GetBehaviour<TutorialHint>() : nullptr;
    return hint ? hint->Target() : nullptr;
}

void Place(platform::Node& band, Vec2 low, Vec2 high) {
    band.SetWorldPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, 0});
    band.SetSize({std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)});
}

}  // namespace

std::optional<TutorialFrame::Opening> TutorialFrame::OpeningAround(const platform::Node* target) {
    if (!target) return std::nullopt;
    const Vec3 centre = target->WorldPosition();
    const Vec3 scale = target->WorldScale();
    // Takes fabs because a mirrored node has a negative scale. A 100 by 60 target at (200, 300)
    // with scale 1 gives halves of 68 and 48, so the opening runs from (132, 252) to (268, 348).
    const Vec2 half{std::fabs(target->Size().x * scale.x) / 2 + Margin,
                    std::fabs(target->Size().y * scale.y) / 2 + Margin};
    return Opening{{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}};
}

void TutorialFrame::OnAfterFrame() {
    if (_bands.size() < 4) return;
    platform::Node* bands[4] = {_bands[0].Get(), _bands[1].Get(), _bands[2].Get(), _bands[3].Get()};
    // All four or none: with one band missing the rest are left untouched.
    if (std::find(std::begin(bands), std::end(bands), nullptr) != std::end(bands)) return;
    const std::optional<Opening> opening = OpeningAround(CurrentTarget());
    if (!opening) {
        for (platform::Node* band : bands) band->SetSize({0, 0});
        return;
    }
    const Vec2 low = opening->low, high = opening->high;
    // The upper and lower bands take the corners and the side bands only the opening's height, so
    // the four meet without overlapping and no area is dimmed twice.
    Place(*bands[0], {low.x - Reach, high.y}, {high.x + Reach, high.y + Reach});  // above
    Place(*bands[1], {low.x - Reach, low.y - Reach}, {high.x + Reach, low.y});    // below
    Place(*bands[2], {low.x - Reach, low.y}, {low.x, high.y});                    // left
    Place(*bands[3], {high.x, low.y}, {high.x + Reach, high.y});                  // right
}

DECK_MEMBERS(TutorialFrame,
    DECK_SCENE_FIELD(_bands))

}  // namespace tutorial
