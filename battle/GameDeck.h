#pragma once
// The row of the player's character cards at the bottom of the battle screen. When it is
// enabled it creates the cards of the saved deck (slots 0, 1, 2, in that order; empty slots
// leave no gap), keeps them in a horizontal row while no card is away on a move, counts the
// cards still alive, and ends the level as lost when the last one dies.
//
// A saved name that the card catalogue does not hold (content changed since it was saved): the
// slot is skipped with one error line, "Deck slot {0}: no card named '{1}'"; the counts do not
// include it. A level that starts with no card to play at all (an empty saved deck, or only such
// names) could never end: at its first frame the deck opens the inventory instead, where the
// deck is built, as the map's buttons do for an empty deck.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class HorizontalLayoutGroup;
class Members;
}  // namespace platform

namespace battle {

class AllCardsSO;
class CharacterDataSO;
class FinishAction;
class PlayerCard;

class GameDeck : public platform::Behaviour {
    DECK_BEHAVIOUR(GameDeck, platform::Behaviour)
public:
    static constexpr int SlotsCount = 3;

    GameDeck() = default;

    int CurrentCardsCount() const { return _currentCardsCount; }
    int StartCardsCount() const { return _startCardsCount; }
    void SwitchLayoutUpdate(bool use) { _useLayoutUpdate = use; }
    // Counts the death of `currentCard` (once per card); the last one ends the level as lost.
    void CheckForAliveCards(PlayerCard* currentCard);

    void OnEnabled() override;
    void OnFirstFrame() override;
    // The bonuses the deck's characters took in this level are dropped with the scene, so that a
    // level's difficulty never depends on how long the app has run.
    void OnDestroyed() override;
    void OnAfterFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    const AllCardsSO* _allCardsSO = nullptr;
    platform::Weak<platform::HorizontalLayoutGroup> _horizLayoutGroup;
    platform::Weak<FinishAction> _finishAction;
    // Hidden markers, one per deck slot, outside the row: a hero that falls keeps its place in
    // the row at zero scale, and a marker grows there so that the gap reads as a fallen hero.
    std::vector<platform::Weak<platform::Node>> _fallenMarkers;

    // Whether the row is pulled straight every frame; the mover clears it during a move.
    bool _useLayoutUpdate = true;

private:
    void CreateCards();

    // The records of the deck's characters (content records, which outlive the scene).
    std::vector<CharacterDataSO*> _characters;
    int _currentCardsCount = 0;
    int _startCardsCount = 0;
    // Each fallen card with the marker that stands in its place.
    struct Fallen {
        platform::Weak<PlayerCard> card;
        platform::Weak<platform::Node> marker;
    };
    std::vector<Fallen> _fallen;
};

}  // namespace battle
