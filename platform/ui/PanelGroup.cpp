/*
 * Finds what panel groups do to a node by walking from it up to the root on each call, so nothing
 * is cached and a changed, enabled or re-parented group counts at the next question. The three
 * questions share one walk and differ only in how they fold the groups together.
 */
#include "platform/ui/PanelGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/Members.h"
#include "platform/Node.h"

namespace platform {
namespace {

template <typename F>
void ForEachGroupAbove(const Node& node, const F& visit) {
    for (const Node* n = &node; n; n = n->Parent())
        for (auto& b : n->Behaviours())
            if (auto* group = dynamic_cast<const PanelGroup*>(b.get()); group && group->Enabled()) visit(*group);
}

}  // namespace

// NaN needs its own case because std::clamp lets it through, and it would spread into the product
// of every node below.
void PanelGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0f, 1.0f); }

// Groups of 0.5 and 0.4 give 0.2; without any group the answer is 1.
float PanelGroup::InheritedAlpha(const Node& node) {
    float alpha = 1;
    ForEachGroupAbove(node, [&](const PanelGroup& g) { alpha *= g._alpha; });
    return alpha;
}

bool PanelGroup::AllowsInteraction(const Node& node) {
    bool allowed = true;
    ForEachGroupAbove(node, [&](const PanelGroup& g) { allowed = allowed && g._interactable; });
    return allowed;
}

bool PanelGroup::LetsTapsHit(const Node& node) {
    bool hits = true;
    ForEachGroupAbove(node, [&](const PanelGroup& g) { hits = hits && g._blocksTaps; });
    return hits;
}

// Under the short names of the automation interface.
DECK_MEMBERS(PanelGroup,
    DECK_SHOWN(alpha, self._alpha),
    DECK_SHOWN(interactable, self._interactable),
    DECK_SHOWN(blocksTaps, self._blocksTaps))

nlohmann::ordered_json PanelGroup::ReferenceValue() const { return FloatJson(_alpha); }

}  // namespace platform
