#pragma once
// Turns the player's taps in the battle area into moves. A move takes two taps: a card of the
// deck is selected, then a playable card of the front row is tapped. The selected card flies onto
// it and the move is resolved (coins from a money card, a bonus from a bonus card, a fight with
// an enemy); then the card flies back and the field card is covered, which advances the field.
// While a move runs, every tap is ignored.
//
// The mover's node sits above the deck and the field: every card's node catches taps and has no
// handler of its own, so the tap reaches the mover with the card's node as the hit object.
//
// Timing, from the tap on the field card: the fight (or the pick-up) happens at 0.6 s; the move
// ends at 1.3 s after a fight the card survives, 1.2 s after a money or bonus card, 0.9 s when
// the card dies. The last scale tween runs on after the move has ended.
//
// Taps report tutorial steps 6 and 7 to the scene's tutorial, when the scene has one.
#include <functional>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
}  // namespace platform

namespace battle {

class Card;
class EnemyCard;
class GameDeck;
class PlayerCard;

class PlayerCardMover : public platform::Behaviour {
    DECK_BEHAVIOUR(PlayerCardMover, platform::Behaviour)
public:
    PlayerCardMover() = default;

    // Resolves a fight between the selected card and `enemyCard`.
    void FightCards(EnemyCard* enemyCard);

    PlayerCard* SelectedCard() const { return _selectedCard.Get(); }
    bool CanUse() const { return _canUse; }
    platform::Vec3 StartCardPosition() const { return _startCardPosition; }

    bool HandlesTaps() const override { return true; }
    void OnTap(platform::Node& hit) override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<GameDeck> _gameDeck;

private:
    void SelectCard(PlayerCard& card);
    // A field card that cannot be played now was tapped: a caption on it tells why.
    void HintWhyNot(Card& card);
    // Flies the selected card onto `target`; `nextStep` runs when it has landed (0.6 s).
    void StartMove(Card& target, std::function<void()> nextStep);
    // Back to the start position after a money or bonus card, then the end of the move.
    void ReturnAfterPickUp();
    void EndMove();
    void SetLayoutUpdate(bool use);
    static void ReportTutorialStep(int step);

    platform::Weak<PlayerCard> _selectedCard;
    platform::Vec3 _startCardPosition;
    bool _canUse = true;
};

}  // namespace battle
