/*
 * Lists the slot's card and its empty flag as described members.
 */
#include "progress/inventory/InventorySlot.h"

#include "battle/PlayerCard.h"
#include "platform/Members.h"

namespace progress {

DECK_MEMBERS(InventorySlot,
    DECK_PROPERTY(CurrentCard),
    DECK_PROPERTY(IsEmpty))

}  // namespace progress
