#include "inventory/InventoryDeckSlot.h"

#include "battle/PlayerCard.h"
#include "feedback/CoinsCounter.h"
#include "feedback/Vibration.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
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
    if (coins->CurrentCount() >= _cost) progress.SetDeckSlotBought(_cost, true);
    if (!coins->TryGetCoins(_cost)) return;
    Unlock();
    HideBuyButton();
}

void InventoryDeckSlot::RefuseBuy() {
    platform::Button* button = _buyButton.Get();
    if (!button || _refusing) return;
    _refusing = true;
    shell::PlayEffect("Click");
    feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
    platform::Weak<InventoryDeckSlot> self(this);
    GetEngine()
        .Tweens()
        .PunchRotation(button->GetNode(), {0, 0, RefuseSwing}, RefuseDuration, 10, 1)
        .OnComplete([self] {
            if (InventoryDeckSlot* slot = self.Get()) slot->_refusing = false;
        });
}

void InventoryDeckSlot::HideBuyButton() {
    if (platform::Button* button = _buyButton.Get()) GetEngine().Tweens().Scale(button->GetNode(), 0.0f, 0.5);
}

DECK_MEMBERS(InventoryDeckSlot,
    DECK_FIELD(_lockImage),
    DECK_FIELD(_buyButton),
    DECK_FIELD(_cost),
    DECK_PROPERTY(CurrentCard),
    DECK_PROPERTY(IsEmpty),
    DECK_PROPERTY(IsLocked))

}  // namespace inventory
