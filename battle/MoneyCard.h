#pragma once
// A money card of the field: gives its coins to the coin counter when a player card takes it.
// A card with its own effect (a chest) sounds and bursts differently from plain coins.
#include "battle/Card.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class ParticleEffect;
class Text;
}  // namespace platform

namespace battle {

class MoneyCard : public Card {
    DECK_BEHAVIOUR(MoneyCard, Card)
public:
    MoneyCard() = default;

    // Gives the coins, then plays the coin sound, or the chest sound and effect.
    void GetCardMoney();

    int Cost() const { return _cost; }

    // Adds 0, 1 or 2 coins to the authored cost and fills the label.
    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set on the template.
    int _cost = 0;
    platform::Weak<platform::Text> _costText;
    platform::Weak<platform::ParticleEffect> _moneyFX;  // may be absent
};

}  // namespace battle
