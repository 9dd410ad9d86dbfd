#pragma once
// Coins for skill charges: the details panel's buy button sells the selected character one skill
// charge for coins, at a price that grows with the charges that character bought before
// ("BoughtSkillCharges_" + name, 0 at first), so that coins keep buying something long after the
// deck slots are open. While a card is selected the button shows "+1 ✨" over "🪙 {price}" and can
// be pressed exactly when the coins cover the price; with no card it shrinks away. A purchase pays
// through the coin counter's TryGetCoins and writes the count bought and the new charge together,
// the moment it is paid; the charge counter then shows it and raises the upgrade buttons.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Button;
class Members;
class Text;
}  // namespace platform

namespace battle {
class PlayerCard;
}  // namespace battle

namespace inventory {

class SkillsChargesCounter;

class SkillChargeShop : public platform::Behaviour {
    DECK_BEHAVIOUR(SkillChargeShop, platform::Behaviour)
public:
    // The first charge a character buys costs a good level's coins; each one after costs more.
    static constexpr int FirstPrice = 20;
    static constexpr int PriceStep = 25;
    // The price of the next charge after `bought` were bought (none below 0 counts).
    static int Price(int bought);
    // A skill of this chance or more fires on every move (the draw runs from 0 to 99).
    static constexpr int CertainChance = 99;
    // The button's caption for a price, and once every skill is certain.
    static std::string Caption(int price);
    static inline const std::string SoldOutCaption = "Skills\nat 100 %";

    SkillChargeShop() = default;

    // Loads what the card's character has bought and shows the next price.
    void SetCard(battle::PlayerCard* card);
    // Shows the button again for the shown card (a skill upgrade may have opened the shop or
    // made the last skill certain).
    void Refresh();
    // Whether every skill of the shown card fires on every move already (true without a card).
    bool SoldOut() const;
    // The buy button: pays the price and adds one charge when the coins cover it. Returns whether
    // a charge was bought.
    bool TryBuyCharge();
    // Puts the button away (no card selected).
    void HideValues();

    int CurrentPrice() const { return Price(_bought); }
    int Bought() const { return _bought; }

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Button> _buyButton;
    platform::Weak<platform::Text> _priceText;
    platform::Weak<SkillsChargesCounter> _skillsChargesCounter;

private:
    void ShowPrice();
    void PutAway();

    platform::Weak<battle::PlayerCard> _currentCard;
    std::string _currentCharacterName;
    int _bought = 0;
};

}  // namespace inventory
