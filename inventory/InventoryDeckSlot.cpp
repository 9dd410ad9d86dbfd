/*
 * Sells one deck slot for coins and shows the result. Enabling reads the purchase flag and either
 * opens the slot or brings up the buy button. BuyUnlock pays and opens the slot, or falls back to
 * the refusal display; RefuseBuy shows the same refusal with a vibration and does not try to pay.
 * Both share the _refusing flag, which lets one wiggle run at a time.
 */
#include "inventory/InventoryDeckSlot.h"

#include <fmt/format.h>

#include "battle/PlayerCard.h"
#include "feedback/CoinsCounter.h"
#include "feedback/Vibration.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "shell/PlayEffect.h"

namespace inventory {

using progress::SavedProgress;

void InventoryDeckSlot::OnEnabled() {
    SavedProgress progress(GetEngine());
    if (progress.DeckSlotBought(_cost)) {
        Unlock();
        HideBuyButton();
        return;
    }
    if (platform::Button* button = _buyButton.Get()) {
        GetEngine().Tweens().Scale(button->GetNode(), 1.0f, 0.5).From(0.0f);
        const feedback::CoinsCounter* coins = feedback::CoinsCounter::Instance();
        // With no coin counter the button is disabled, as a null pointer gives false before the
        // count is read.
        button->SetInteractable(coins && coins->CurrentCount() >= _cost);
    }
}

void InventoryDeckSlot::Unlock() {
    if (platform::Node* lock = _lockImage.Get()) lock->SetActive(false);
    IsLocked = false;
}

void InventoryDeckSlot::BuyUnlock() {
    shell::PlayEffect("Click");
    feedback::CoinsCounter* coins = feedback::CoinsCounter::Instance();
    if (!coins) return;
    SavedProgress progress(GetEngine());
    auto batch = progress.Batch();  // the slot and its price, together
    // The flag is set before paying, so it needs its own price check: without it, a refused
    // payment would leave the slot marked as bought. The batch lives until the method returns and
    // so spans both changes.
    if (coins->CurrentCount() >= _cost) progress.SetDeckSlotBought(_cost, true);
    if (!coins->TryGetCoins(_cost)) {
        // The button was enabled while the coins covered the price; they no longer do.
        Wiggle();
        ShowMissingCoins();
        return;
    }
    Unlock();
    HideBuyButton();
    ShowOpening();
}

void InventoryDeckSlot::RefuseBuy() {
    if (!_buyButton || _refusing) return;
    shell::PlayEffect("Click");
    feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
    Wiggle();
    ShowMissingCoins();
}

void InventoryDeckSlot::Wiggle() {
    platform::Button* button = _buyButton.Get();
    if (!button || _refusing) return;
    _refusing = true;
    // The tween may outlive the slot, so the callback holds a weak pointer and does nothing once
    // the slot is gone.
    platform::Weak<InventoryDeckSlot> self(this);
    GetEngine()
        .Tweens()
        .PunchRotation(button->GetNode(), {0, 0, RefuseSwing}, RefuseDuration, 10, 1)
        .OnComplete([self] {
            if (InventoryDeckSlot* slot = self.Get()) slot->_refusing = false;
        });
}

std::string InventoryDeckSlot::MissingCoinsText(int missing) {
    return fmt::format("Need {0} more {1}", missing, missing == 1 ? "coin" : "coins");
}

void InventoryDeckSlot::ShowMissingCoins() {
    platform::Text* text = _missingText.Get();
    const feedback::CoinsCounter* coins = feedback::CoinsCounter::Instance();
    if (!text || !coins) return;
    // A cost of 300 with 99 coins gives 201. Zero or less means the price is covered, and no text
    // is shown.
    const int missing = _cost - coins->CurrentCount();
    if (missing <= 0) return;
    text->SetText(MissingCoinsText(missing));
    auto& tweens = GetEngine().Tweens();
    platform::Node& node = text->GetNode();
    // Stops the delayed shrink of an earlier notice, which would otherwise hide the new one too
    // soon.
    tweens.Kill(node);
    tweens.Scale(node, 1.0f, 0.2).From(0.0f);
    tweens.Scale(node, 0.0f, 0.2).SetDelay(MissingShownTime);
}

void InventoryDeckSlot::ShowOpening() {
    auto& tweens = GetEngine().Tweens();
    shell::PlayEffect("SlotUnlock");
    if (platform::Node* opened = _openedImage.Get()) {
        // The open lock jumps out of the slot, a little bigger, and is gone as the price is.
        tweens.Kill(*opened);
        // Of the 0.6 s, growing takes the first 0.2 and shrinking the last 0.2, starting at 0.4;
        // the rise runs through the whole time.
        tweens.Scale(*opened, 1.25f, OpeningTime / 3).From(0.0f);
        tweens.LocalMoveY(*opened, opened->LocalPosition().y + 60, OpeningTime);
        tweens.Scale(*opened, 0.0f, OpeningTime / 3).SetDelay(OpeningTime * 2 / 3);
    }
}

void InventoryDeckSlot::HideBuyButton() {
    if (platform::Button* button = _buyButton.Get()) GetEngine().Tweens().Scale(button->GetNode(), 0.0f, 0.5);
}

DECK_MEMBERS(InventoryDeckSlot,
    DECK_FIELD(_lockImage),
    DECK_FIELD(_buyButton),
    DECK_FIELD(_cost),
    DECK_FIELD(_openedImage),
    DECK_FIELD(_missingText),
    DECK_PROPERTY(CurrentCard),
    DECK_PROPERTY(IsEmpty),
    DECK_PROPERTY(IsLocked))

}  // namespace inventory
