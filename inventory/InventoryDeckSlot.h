#pragma once
// One of the deck's three places. A slot may be locked: its lock picture shows and its buy button
// sells it for `_cost` coins; the cost also names the slot's purchase flag
// ("inventorySlotLock_" + cost), so two slots of one cost are bought together.
//
// When enabled it reads the flag: a bought slot unlocks and its buy button shrinks away; an unbought
// one shows the button, which can be pressed exactly when the coins at that moment cover the cost
// (later coin changes do not update it). A deck card is not a child of its slot; it is only placed
// on it (see InventoryDeck).
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Button;
class Members;
class Node;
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
    // A tap on the greyed buy button (the coins do not cover the price): the price wiggles and the
    // phone gives a tic, so the tap is seen to land; nothing is bought or saved.
    void RefuseBuy();
    // How far the price swings to each side as it wiggles, in degrees, and for how long.
    static constexpr float RefuseSwing = 12;
    static constexpr double RefuseDuration = 0.35;

    void OnEnabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Node> _lockImage;
    platform::Weak<platform::Button> _buyButton;
    int _cost = 0;

    platform::Weak<battle::PlayerCard> CurrentCard;
    bool IsEmpty = true;
    bool IsLocked = true;

private:
    void HideBuyButton();

    bool _refusing = false;  // a wiggle is running: taps meanwhile do not stack another
};

}  // namespace inventory
