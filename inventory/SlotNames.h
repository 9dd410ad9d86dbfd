#pragma once
// How the inventory and the deck write their rows of slots (one stored entry per slot, a
// character's name or "" for an empty slot): every entry that holds a name first, then the empty
// ones. A card that moves between two entries of one row is so written into its new entry before
// its old one is cleared, and a game stopped between two writes keeps it in at least one of them.
#include <string>
#include <vector>

#include "platform/Weak.h"

namespace battle {
class PlayerCard;
}  // namespace battle

namespace inventory {

// The character name of every entry of a row of cards; "" for an empty entry.
std::vector<std::string> SlotNames(const std::vector<platform::Weak<battle::PlayerCard>>& cards);

// Calls write(index, name) for every entry: those with a name first, then the empty ones, each
// group in slot order.
template <typename Write>
void WriteNamesFirst(const std::vector<std::string>& names, Write write) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty()) write(static_cast<int>(i), names[i]);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].empty()) write(static_cast<int>(i), names[i]);
}

}  // namespace inventory
