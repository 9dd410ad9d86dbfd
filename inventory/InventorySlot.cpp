/*
 * Registers the slot's card and its empty flag as described members.
 */
#include "inventory/InventorySlot.h"

#include "battle/PlayerCard.h"
#include "platform/Members.h"

namespace inventory {

DECK_MEMBERS(InventorySlot,
    DECK_PROPERTY(CurrentCard),
    DECK_PROPERTY(IsEmpty))

}  // namespace inventory
