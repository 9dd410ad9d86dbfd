#pragma once
// One of the deck's three places. A slot may be locked: its lock picture shows and its buy button
// sells it for `_cost` coins; the cost also names the slot's purchase flag
// ("inventorySlotLock_" + cost), so two slots of one cost are bought together.
//
// When enabled it reads the flag: a bought slot unlocks and its buy button shrinks away; an unbought
// one shows the button, which can be pressed exactly when the coins at that moment cover the cost
// (later coin changes do not update it). A deck card is not a child of its slot; it is only placed
// on it (see InventoryDeck).
//
// A purchase is shown: the opened lock pops up and away and "SlotUnlock"
// plays after the click. A refused one says how many coins are missing, under the price.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Button;
class Members;
class Node;
class Text;
}  // namespace platform

namespace battle {
class PlayerCard;
}  // namespace battle

namespace inventory {

class InventoryDeckSlot : public platform::Behaviour {
    DECK_BEHAVIOUR(InventoryDeckSlot, platform::Behaviour)
public:
    InventoryDeckSlot() = default;

    // Hides the lock; the slot takes cards from now on.
    void Unlock();
    // The buy button's click: pays the cost when the coins cover it, then records the purchase
    // and unlocks. Unaffordable: nothing is bought.
    void BuyUnlock();
    // A tap on the greyed buy button (the coins do not cover the price): the price wiggles, the
    // phone gives a tic and the missing coins are shown, so the tap is seen to land and the player
    // knows how far off the price is; nothing is bought or saved.
    void RefuseBuy();
    // "Need 1 more coin", "Need 201 more coins".
    static std::string MissingCoinsText(int missing);
    // How long the missing coins stay in view, and how long the opening lasts.
    static constexpr double MissingShownTime = 1.6;
    static constexpr double OpeningTime = 0.6;
    // How far the price swings to each side as it wiggles, in degrees, and for how long.
    static constexpr float RefuseSwing = 12;
    static constexpr double RefuseDuration = 0.35;

    void OnEnabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Node> _lockImage;
    platform::Weak<platform::Button> _buyButton;
    int _cost = 0;
    // Optional: the opened lock that pops up as the slot is bought, and the line that says how
    // many coins a refused purchase lacks. Both wait at zero scale.
    platform::Weak<platform::Node> _openedImage;
    platform::Weak<platform::Text> _missingText;

    platform::Weak<battle::PlayerCard> CurrentCard;
    bool IsEmpty = true;
    bool IsLocked = true;

private:
    void HideBuyButton();
    void ShowOpening();
    void ShowMissingCoins();
    void Wiggle();

    bool _refusing = false;  // a wiggle is running: taps meanwhile do not stack another
};

}  // namespace inventory
