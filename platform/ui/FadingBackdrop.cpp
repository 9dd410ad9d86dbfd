#include "platform/ui/FadingBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"

namespace platform {

void FadingBackdrop::OnAfterFrame() {
    Node& node = GetNode();
    const Node* parent = node.Parent();
    const Vec3 around = parent ? parent->WorldScale() : Vec3::One();
    // A window at zero scale hides its whole subtree; the dim keeps its last values until it grows.
    if (around.x == 0 || around.y == 0) return;
    const Vec3 undo{1 / around.x, 1 / around.y, around.z == 0 ? 1 : 1 / around.z};
    if (node.LocalScale() != undo) node.SetLocalScale(undo);
    if (Image* image = _image.Get()) {
        Color color = image->GetColor();
        color.a = _fullAlpha * std::clamp(std::fabs(around.x), 0.0f, 1.0f);
        image->SetColor(color);
    }
}

DECK_MEMBERS(FadingBackdrop,
    DECK_FIELD(_image),
    DECK_FIELD(_fullAlpha))

}  // namespace platform
