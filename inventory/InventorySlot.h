#pragma once
// One place of the inventory grid. A card in it is a child of the slot, so it moves and scales
// with the slot (paging squeezes whole slots away and back).
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
}  // namespace platform

namespace battle {
class PlayerCard;
}  // namespace battle

namespace inventory {

class InventorySlot : public platform::Behaviour {
    DECK_BEHAVIOUR(InventorySlot, platform::Behaviour)
public:
    InventorySlot() = default;

    void DescribeMembers(platform::Members& members) const override;

    // The card in the slot; empty while IsEmpty.
    platform::Weak<battle::PlayerCard> CurrentCard;
    bool IsEmpty = true;
};

}  // namespace inventory
