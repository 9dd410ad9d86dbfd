/*
 * Measures a row of children, then places them. ForceLayout sums the extents from ChildExtent,
 * adds spacing and padding, and resizes the node if asked; only then does it read the node's size,
 * since the placement depends on it. Both passes use the same list and the same extent rule, so
 * the row that was measured is the row that gets placed.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Members.h"
#include "platform/Node.h"

namespace platform {
namespace {

// Relies on the enum running row by row, three to a row: LowerLeft is 6, giving column 0 and row
// 2.
int Column(ChildAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(ChildAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

Vec2 HorizontalLayoutGroup::ChildExtent(const Node& child) const {
    Vec2 size = _childSize ? *_childSize : child.Size();
    if (_useChildScale) size = {size.x * std::fabs(child.LocalScale().x), size.y * std::fabs(child.LocalScale().y)};
    return size;
}

void HorizontalLayoutGroup::ForceLayout() {
    Node& node = GetNode();
    std::vector<Node*> children;
    for (auto& child : node.Children())
        if (child->ActiveSelf() && !child->IsDestroyPending()) children.push_back(child.get());

    // Horizontal and vertical sizes first, then the placement.
    float rowWidth = 0, rowHeight = 0;
    for (Node* child : children) {
        if (_childSize) child->SetSize(*_childSize);
        Vec2 extent = ChildExtent(*child);
        rowWidth += extent.x;
        rowHeight = std::max(rowHeight, extent.y);
    }
    // Three children 100 wide with spacing 10 make 320. The test also keeps size() - 1 from
    // wrapping around on an empty list.
    if (children.size() > 1) rowWidth += _spacing * static_cast<float>(children.size() - 1);
    _preferredSize = {rowWidth + _padding.left + _padding.right, rowHeight + _padding.top + _padding.bottom};
    if (_fitToContent) node.SetSize(_preferredSize);

    // The node's rectangle is centred on its origin; the padded inner area holds the row.
    Vec2 box = node.Size();
    float innerLeft = -box.x / 2 + _padding.left, innerRight = box.x / 2 - _padding.right;
    float innerTop = box.y / 2 - _padding.top, innerBottom = -box.y / 2 + _padding.bottom;
    float x;
    switch (Column(_alignment)) {
        case 0: x = innerLeft; break;
        case 2: x = innerRight - rowWidth; break;
        // In an unpadded box 400 wide, a row of 320 starts at -160, and a first child 100 wide is
        // centred at -110.
        default: x = (innerLeft + innerRight) / 2 - rowWidth / 2; break;
    }
    for (Node* child : children) {
        Vec2 extent = ChildExtent(*child);
        float y;
        switch (Row(_alignment)) {
            case 0: y = innerTop - extent.y / 2; break;
            case 2: y = innerBottom + extent.y / 2; break;
            default: y = (innerTop + innerBottom) / 2; break;
        }
        child->SetAnchoredPosition({x + extent.x / 2, y});
        x += extent.x + _spacing;
    }
}

// Under the short names of the automation interface.
DECK_MEMBERS(HorizontalLayoutGroup,
    DECK_SHOWN(spacing, self._spacing),
    DECK_SHOWN(preferredSize, self._preferredSize))

}  // namespace platform
