#pragma once
// A field card: an enemy, a bonus or a money card lying in one of the field's three rows. The
// field makes it playable (`IsActive`) when it reaches the front row; a player card then covers
// it once: the card pops, shrinks away and tells the field to advance (`CoveredByPlayerCard`).
// When the field advances, every card of the old front row leaves play (`LeavePlay`): the covered
// one as it shrinks, the passed ones as they grey and slide away. Such a card is no longer
// playable, catches no tap (a tap at its place reaches what lies beneath) and takes no move from
// a tap delivered to it anyway. The card object stays in the scene, shrunk to zero or slid off
// the screen, until the level is left.
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
}  // namespace platform

namespace battle {

class Card : public platform::Behaviour {
    DECK_BEHAVIOUR(Card, platform::Behaviour)
public:
    // The tint of a card that the player passed by.
    static constexpr platform::Color GreyColor{0.5f, 0.5f, 0.5f, 1};

    Card() = default;

    // Raised with this card the moment a player card covers it.
    platform::Event<Card*> CoveredByPlayerCard;

    // Pops and shrinks the card to zero; raises CoveredByPlayerCard at once.
    void CoverByPlayerCard();
    void SwitchActivation(bool isActive) { IsActive = isActive; }
    // Greys the card's face.
    void Deactivate();
    // The card has left the front row for good: not playable, and deaf to taps.
    void LeavePlay();
    bool HasLeftPlay() const { return _hasLeftPlay; }

    void DescribeMembers(platform::Members& members) const override;

    // Set on the template: the card's face.
    platform::Weak<platform::Image> _mainImage;
    // Whether the player may play this card; the field sets it in the front row.
    bool IsActive = false;

private:
    bool _hasLeftPlay = false;
};

}  // namespace battle
