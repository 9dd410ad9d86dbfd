#include "progress/SavedDeck.h"

#include <fmt/format.h>

#include "battle/AllCardsSO.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"

namespace progress {

std::string SavedDeck::Name(const platform::SaveStore& store, int slot) { return store.LoadString(Key(slot), ""); }

bool SavedDeck::IsEmpty(const platform::SaveStore& store) {
    for (int slot = 0; slot < Slots; ++slot)
        if (!Name(store, slot).empty()) return false;
    return true;
}

const battle::PlayerCardTemplate* SavedDeck::Card(const platform::SaveStore& store, const battle::AllCardsSO* catalogue, int slot) {
    std::string name = Name(store, slot);
    if (name.empty()) return nullptr;
    const battle::PlayerCardTemplate* prefab = catalogue ? catalogue->GetCardPrefabByName(name) : nullptr;
    if (!prefab) platform::Log::Error(fmt::format("Deck slot {0}: no card named '{1}'", slot, name));
    return prefab;
}

}  // namespace progress
