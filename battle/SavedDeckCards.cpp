/*
 * Looks up the names saved in deck slots in the card catalogue, either for one slot or across all
 * slots until a usable one turns up.
 */
#include "battle/SavedDeckCards.h"

#include <string>

#include <fmt/format.h>

#include "battle/AllCardsSO.h"
#include "platform/Log.h"
#include "progress/SavedProgress.h"

namespace battle {

const PlayerCardTemplate* SavedDeckCards::Card(const progress::SavedProgress& progress, const AllCardsSO* catalogue, int slot) {
    std::string name = progress.DeckCard(slot);
    if (name.empty()) return nullptr;
    const PlayerCardTemplate* prefab = catalogue ? catalogue->GetCardPrefabByName(name) : nullptr;
    // A missing catalogue also ends here, so a saved name then logs the error too.
    if (!prefab) platform::Log::Error(fmt::format("Deck slot {0}: no card named '{1}'", slot, name));
    return prefab;
}

bool SavedDeckCards::HoldsPlayableCard(const progress::SavedProgress& progress, const AllCardsSO* catalogue) {
    for (int slot = 0; slot < progress::SavedProgress::DeckSlots; ++slot) {
        const std::string name = progress.DeckCard(slot);
        // Empty and unknown slots are passed over; the first usable one ends the scan.
        if (!name.empty() && (!catalogue || catalogue->GetCardPrefabByName(name))) return true;
    }
    return false;
}

}  // namespace battle
