#pragma once
// What a hint panel points at: a pointer (a hand) that sits beside the thing the step asks the
// player to tap and follows it while it moves (a card flying, the map scrolling). The thing is
// looked up every frame through `_target`, set by the scene, since some targets come and go (the
// deck's first card, the money card of the front row); while there is none the pointer fades out,
// and the tutorial's frames leave nothing open.
#include <functional>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class PanelGroup;
}  // namespace platform

namespace tutorial {

class TutorialHint : public platform::Behaviour {
    DECK_BEHAVIOUR(TutorialHint, platform::Behaviour)
public:
    // How fast the pointer shows and hides as its target comes and goes, in alpha per second.
    static constexpr float PointerFadeSpeed = 4;

    using TargetFinder = std::function<platform::Node*()>;

    TutorialHint() = default;

    // The thing the hint points at now, or nullptr (an inactive or vanished target counts as none).
    platform::Node* Target() const;

    void OnAfterFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    TargetFinder _target;
    platform::Weak<platform::PanelGroup> _pointer;  // on the pointer's node; its alpha shows it
    platform::Vec3 _pointerOffset;                  // from the target's centre, in world units
};

}  // namespace tutorial
