#pragma once
// A panel group: the interface elements on its node and below share one alpha, multiplied down
// the tree (a group inside a half-faded group is at most half visible), so a whole window fades
// as one. A group can also switch off its buttons (interactable) and let taps pass through its
// elements to whatever lies below (blocksTaps false). Only enabled groups count.
#include "platform/Behaviour.h"

namespace platform {

class PanelGroup : public Behaviour {
    DECK_BEHAVIOUR(PanelGroup, Behaviour)
public:
    PanelGroup() = default;
    explicit PanelGroup(float alpha) { SetAlpha(alpha); }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // held to 0..1

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    bool BlocksTaps() const { return _blocksTaps; }
    void SetBlocksTaps(bool blocks) { _blocksTaps = blocks; }

    // The product of the alphas of the groups on `node` and above it.
    static float InheritedAlpha(const Node& node);
    // False when a group on `node` or above it is not interactable.
    static bool AllowsInteraction(const Node& node);
    // False when a group on `node` or above it lets taps pass through: the hit test then skips
    // the node.
    static bool LetsTapsHit(const Node& node);

    void DescribeMembers(Members& members) const override;
    // A reference to a panel group prints its alpha.
    nlohmann::ordered_json ReferenceValue() const override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksTaps = true;
};

}  // namespace platform
