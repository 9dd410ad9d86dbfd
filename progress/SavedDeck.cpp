/*
 * Reads the deck's saved names from the store on each call, so an answer reflects what is saved at
 * that moment.
 */
#include "progress/SavedDeck.h"

#include "platform/SaveStore.h"

namespace progress {

std::string SavedDeck::Name(const platform::SaveStore& store, int slot) { return store.LoadString(Key(slot), ""); }

bool SavedDeck::IsEmpty(const platform::SaveStore& store) {
    for (int slot = 0; slot < Slots; ++slot)
        if (!Name(store, slot).empty()) return false;
    return true;
}

}  // namespace progress
