#pragma once
// Keeps its node as far from the top (or bottom) edge of the visible screen as it was laid out
// from that edge of the 1080 x 1920 reference screen, so that a top bar stays at the top and a
// deck or a row of buttons at the bottom when the camera shows more height (a taller phone) or a
// little less (the camera fit of a 9:16 screen). World nodes follow the camera's visible area,
// overlay nodes the screen's pixels. The node's place as built is its place on the reference
// screen; the anchor moves it only along y, and only when the visible edge moves, so tweens of
// its children are left alone. Put it on nodes that nothing else moves.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Members;

enum class ScreenEdge {
    Top,
    Bottom,
};

class ScreenEdgeAnchor : public Behaviour {
    DECK_BEHAVIOUR(ScreenEdgeAnchor, Behaviour)
public:
    ScreenEdgeAnchor() = default;
    explicit ScreenEdgeAnchor(ScreenEdge edge) : _edge(edge) {}

    // How far the edge lies from where it lies on the reference screen, up positive, in the
    // node's layer's units.
    float EdgeShift() const;

    void OnCreated() override;
    void OnAfterFrame() override;
    void DescribeMembers(Members& members) const override;

    ScreenEdge _edge = ScreenEdge::Top;

private:
    void Follow();

    Vec3 _laidOut;
    float _appliedShift = 0;
};

}  // namespace platform
