#pragma once
// The details panel of the inventory screen: the selected card's character with its portrait,
// name, "LVL {0}", "Exp: {0}/{1}" over an experience bar, "Health: {0}", "Armor: {0}",
// "Damage: {0}", one row per skill, its skill charges and the button that sells it one more for
// coins. Values pop in (scale 0 to 1 over 0.3 s) when a card is shown; with no card the pre-title
// shows instead and the values shrink away. Bonus health and damage won in battle count in what it shows.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Text;
}  // namespace platform

namespace battle {
class PlayerCard;
}  // namespace battle

namespace inventory {

class InventorySkillShower;
class SkillChargeShop;
class SkillsChargesCounter;

class InventoryCardDataShower : public platform::Behaviour {
    DECK_BEHAVIOUR(InventoryCardDataShower, platform::Behaviour)
public:
    InventoryCardDataShower() = default;

    void SetCard(battle::PlayerCard* playerCard);
    void ShowEmpty();
    void ShowValues(const std::string& name, int health, int armor, int level, int exp, int expStep, int damage,
                    const std::string& iconSprite);

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _preTitleText;
    platform::Weak<platform::Text> _nameText;
    platform::Weak<platform::Text> _levelText;
    platform::Weak<platform::Text> _expText;
    platform::Weak<platform::Text> _healthText;
    platform::Weak<platform::Text> _armorText;
    platform::Weak<platform::Text> _damageText;
    platform::Weak<platform::Image> _iconImage;
    platform::Weak<platform::Image> _expFillImage;
    std::vector<platform::Weak<InventorySkillShower>> _skillsShowers;
    platform::Weak<SkillsChargesCounter> _skillsChargesCounter;
    platform::Weak<SkillChargeShop> _skillChargeShop;  // none: charges are not sold

    platform::Weak<battle::PlayerCard> _selectedCard;

private:
    std::vector<platform::Text*> ValueTexts() const;
};

}  // namespace inventory
