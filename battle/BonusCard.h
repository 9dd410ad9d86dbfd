#pragma once
// A bonus card of the field: the player card that takes it gains experience, +1 damage or +1
// maximum health (with full healing). Its value grows with the completed levels, but the label
// shows what the card gives (battle/BonusGain.h): the grown value for experience, +1 otherwise;
// the hero who takes it shows the same as a rising caption.
#include "battle/BonusCardType.h"
#include "battle/Card.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class ParticleEffect;
class Text;
}  // namespace platform

namespace battle {

class PlayerCard;

class BonusCard : public Card {
    DECK_BEHAVIOUR(BonusCard, Card)
public:
    BonusCard() = default;

    // Applies the bonus to the player card and plays the pick effect on it.
    void ActivateCardBy(PlayerCard* playerCard);

    // Scales the value with the completed levels and fills the label.
    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set on the template.
    BonusCardType _cardType = BonusCardType::None;
    int _value = 0;
    platform::Weak<platform::Text> _valueText;
    platform::Weak<platform::ParticleEffect> _pickFX;  // may be absent
};

}  // namespace battle
