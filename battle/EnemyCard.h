#pragma once
// An enemy of the field: health, damage and armor shown on the card, and the experience it gives
// to the player card that kills it. When its object is created it grows with the number of
// completed levels (bosses keep their authored numbers).
#include "battle/Card.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Text;
}  // namespace platform

namespace battle {

class EnemyCard : public Card {
    DECK_BEHAVIOUR(EnemyCard, Card)
public:
    EnemyCard() = default;

    // Lowers health, never below 0, and shows the new value.
    void TakeDamage(int damage);
    // The enemy's victory animation: four yoyo scale punches.
    void ShowWin();

    int LivesCount() const { return _livesCount; }
    int Damage() const { return _damage; }
    int Armor() const { return _armor; }
    int Exp() const { return _exp; }

    // Scales the numbers with the completed levels and fills the labels.
    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set on the template.
    int _livesCount = 3;
    int _damage = 3;
    int _armor = 2;
    int _exp = 2;
    bool _isBoss = false;
    platform::Weak<platform::Text> _livesText;
    platform::Weak<platform::Text> _damageText;
    platform::Weak<platform::Text> _armorText;
};

}  // namespace battle
