#pragma once
// The deck as saved: three slots, slot i under "deckCard_" + i, each holding a character's name
// or the empty string for an empty slot. The battle deck, the win window's deck row and the scene
// buttons read it; the inventory writes it. Turning a saved name into its card is the card
// catalogue's (battle::AllCardsSO::SavedDeckCard).
#include <string>

#include "progress/Keys.h"

namespace platform {
class SaveStore;
}  // namespace platform

namespace progress {

struct SavedDeck {
    static constexpr int Slots = 3;

    static std::string Key(int slot) { return Keys::DeckCard + std::to_string(slot); }
    // The name saved in `slot`; empty for an empty slot or one never saved.
    static std::string Name(const platform::SaveStore& store, int slot);
    // True while no slot holds a name.
    static bool IsEmpty(const platform::SaveStore& store);
};

}  // namespace progress
