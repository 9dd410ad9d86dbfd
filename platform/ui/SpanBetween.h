#pragma once
// A bar that stretches between two of its siblings: every frame after the tweens it sets its
// node's local x to the middle of the two and its width to the distance between them plus a
// margin on each side (its height stays). Behind a row of buttons that folds out from one of
// them, the bar grows with the row and, folded, shrinks under the button the row folds into.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {

class Node;

class SpanBetween : public Behaviour {
    DECK_BEHAVIOUR(SpanBetween, Behaviour)
public:
    SpanBetween() = default;
    // `from` and `to` share this node's parent.
    SpanBetween(Node* from, Node* to, float margin) : _from(from), _to(to), _margin(margin) {}

    void OnCreated() override { Follow(); }
    void OnAfterFrame() override { Follow(); }
    void DescribeMembers(Members& members) const override;

private:
    void Follow();

    Weak<Node> _from;
    Weak<Node> _to;
    float _margin = 0;
};

}  // namespace platform
