#pragma once
// A horizontal layout group: lines up the active children of its node side by side, in child
// order, left to right, with a spacing between them and a padding inside the node's rectangle;
// the row sits in the rectangle as the child alignment says (centred by default). Each child
// takes the width of its own rectangle, or the fixed child size when one is set (the children
// are then resized to it); with useChildScale the children's local scale counts too.
// Nothing moves until ForceLayout runs: the game calls it when it wants the row pulled straight,
// so a child that a tween is flying elsewhere stays where the tween puts it meanwhile.
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Behaviour {
    DECK_BEHAVIOUR(HorizontalLayoutGroup, Behaviour)
public:
    HorizontalLayoutGroup() = default;
    explicit HorizontalLayoutGroup(float spacing) : _spacing(spacing) {}

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    LayoutPadding Padding() const { return _padding; }
    void SetPadding(LayoutPadding padding) { _padding = padding; }
    ChildAlignment Alignment() const { return _alignment; }
    void SetAlignment(ChildAlignment alignment) { _alignment = alignment; }
    const std::optional<Vec2>& ChildSize() const { return _childSize; }
    void SetChildSize(std::optional<Vec2> size) { _childSize = size; }
    bool UseChildScale() const { return _useChildScale; }
    void SetUseChildScale(bool use) { _useChildScale = use; }
    // Whether ForceLayout also sets the node's own size to the row's size.
    bool FitToContent() const { return _fitToContent; }
    void SetFitToContent(bool fit) { _fitToContent = fit; }

    // Measures the row (width and height, padding included), then sets the children's local
    // x and y. Their z is left alone.
    void ForceLayout();
    // The row's size as the last ForceLayout measured it.
    Vec2 PreferredSize() const { return _preferredSize; }

    void DescribeMembers(Members& members) const override;

private:
    Vec2 ChildExtent(const Node& child) const;

    float _spacing = 0;
    LayoutPadding _padding;
    ChildAlignment _alignment = ChildAlignment::MiddleCenter;
    std::optional<Vec2> _childSize;
    bool _useChildScale = false;
    bool _fitToContent = false;
    Vec2 _preferredSize;
};

}  // namespace platform
