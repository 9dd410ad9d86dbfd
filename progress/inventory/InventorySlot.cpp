#include "progress/inventory/InventorySlot.h"

#include "battle/PlayerCard.h"
#include "platform/Members.h"

namespace progress {

void InventorySlot::DescribeMembers(platform::Members& members) const {
    members.Field("CurrentCard", CurrentCard);
    members.Field("IsEmpty", IsEmpty);
}

}  // namespace progress
