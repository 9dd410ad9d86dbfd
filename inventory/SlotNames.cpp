/*
 * Turns a row of cards into names, index for index.
 */
#include "inventory/SlotNames.h"

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"

namespace inventory {

std::vector<std::string> SlotNames(const std::vector<platform::Weak<battle::PlayerCard>>& cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (const auto& weak : cards) {
        const battle::PlayerCard* card = weak.Get();
        // An entry without a usable card still gets a string, or later names would shift slots.
        names.push_back(card && card->CharacterData() ? card->CharacterData()->Name() : std::string());
    }
    return names;
}

}  // namespace inventory
