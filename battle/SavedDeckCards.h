#pragma once
// The saved deck turned into cards: the name kept in a deck slot looked up in the card catalogue.
// The battle deck and the win window's deck row build their cards from it; the scene buttons and
// the map start a level only with a deck that has a card to play.
namespace progress {
class SavedProgress;
}  // namespace progress

namespace battle {

class AllCardsSO;
class PlayerCardTemplate;

struct SavedDeckCards {
    // The catalogue's template for the character saved in `slot`; nullptr for an empty slot, and
    // for a name the catalogue does not hold (the content changed since it was saved), then with
    // one error line "Deck slot {0}: no card named '{1}'".
    static const PlayerCardTemplate* Card(const progress::SavedProgress& progress, const AllCardsSO* catalogue, int slot);
    // Whether a level started now would have a card to play: some deck slot holds a name the
    // catalogue knows. Without a catalogue every saved name counts. Writes nothing to the log.
    static bool HoldsPlayableCard(const progress::SavedProgress& progress, const AllCardsSO* catalogue);
};

}  // namespace battle
