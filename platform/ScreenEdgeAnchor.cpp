#include "platform/ScreenEdgeAnchor.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"

namespace platform {

float ScreenEdgeAnchor::EdgeShift() const {
    const Camera& camera = GetEngine().MainCamera();
    const float sign = _edge == ScreenEdge::Top ? 1.0f : -1.0f;
    if (GetNode().Layer() == DrawLayer::Overlay) {
        // Screen pixels count from the bottom-left: only the top edge moves with the height.
        return _edge == ScreenEdge::Top ? camera.ScreenSize().y - Camera::ReferenceScreen.y : 0;
    }
    // On the reference screen one world unit is one pixel and the camera looks at the centre.
    return camera.Position().y + sign * (camera.OrthographicSize() - Camera::ReferenceScreen.y / 2);
}

void ScreenEdgeAnchor::OnCreated() {
    _laidOut = GetNode().LocalPosition();
    Follow();
}

void ScreenEdgeAnchor::OnAfterFrame() { Follow(); }

void ScreenEdgeAnchor::Follow() {
    const float shift = EdgeShift();
    if (shift == _appliedShift && GetNode().LocalPosition().y == _laidOut.y + shift) return;
    _appliedShift = shift;
    GetNode().SetLocalPosition({_laidOut.x, _laidOut.y + shift, _laidOut.z});
}

DECK_MEMBERS(ScreenEdgeAnchor,
    DECK_FIELD(_edge),
    DECK_SHOWN(edgeShift, self.EdgeShift()))

}  // namespace platform
