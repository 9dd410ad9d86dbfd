/*
 * Centres a bar between two sibling nodes and sizes it to reach both, writing to its node only
 * when something differs; if either sibling is missing, the bar stays as it was.
 */
#include "platform/ui/SpanBetween.h"

#include <cmath>

#include "platform/Members.h"
#include "platform/Node.h"

namespace platform {

void SpanBetween::Follow() {
    const Node* from = _from.Get();
    const Node* to = _to.Get();
    if (!from || !to) return;
    Node& node = GetNode();
    // Ends at -50 and 100 with margin 20 give x 25 and width 190.
    const float a = from->LocalPosition().x;
    const float b = to->LocalPosition().x;
    Vec3 position = node.LocalPosition();
    position.x = (a + b) / 2;
    if (node.LocalPosition() != position) node.SetLocalPosition(position);
    const Vec2 size{std::fabs(b - a) + 2 * _margin, node.Size().y};
    if (node.Size() != size) node.SetSize(size);
}

DECK_MEMBERS(SpanBetween,
    DECK_FIELD(_from),
    DECK_FIELD(_to),
    DECK_FIELD(_margin))

}  // namespace platform
