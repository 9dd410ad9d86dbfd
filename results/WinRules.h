#pragma once
// The rules of a won level, with no window behind them: its star rating and the word that goes
// with it, the experience every deck card earns, and which levels open the collection-card popup.
// `levelIndex` is the saved index of the level being played ("total_level_"); the player sees it
// as levelIndex + 1.
#include <string_view>

namespace results {

// 3 stars when no card was lost, whatever the deck's size; otherwise one per card still alive.
constexpr int StarRating(int cardsAlive, int cardsAtStart) { return cardsAlive == cardsAtStart ? 3 : cardsAlive; }

// The word the win window shows for a rating; empty for any other count (the label keeps its
// text).
constexpr std::string_view RatingWord(int stars) {
    switch (stars) {
        case 3: return "EXCELLENT!";
        case 2: return "GREAT!";
        case 1: return "WIN!";
        default: return {};
    }
}

// Twice the level number the player sees, for every card of the saved deck.
constexpr int WinExperience(int levelIndex) { return 2 * levelIndex + 2; }

// The 3rd, 6th, 9th ... level as the player sees it advances the collection track.
constexpr bool OpensCollectionPopup(int levelIndex) { return (levelIndex + 1) % 3 == 0; }

}  // namespace results
