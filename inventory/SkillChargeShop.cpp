/*
 * Sells the selected character skill charges at a rising price. SetCard loads the character's name
 * and the count bought so far, Refresh decides whether the button is shown, and TryBuyCharge
 * trades coins for a charge. _bought mirrors the saved count and sets the price, so it is loaded
 * before a price is shown. An empty _currentCharacterName stands for no card, and then nothing is
 * shown or sold.
 */
#include "inventory/SkillChargeShop.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerSkill.h"
#include "battle/SkillDataSO.h"
#include "feedback/CoinsCounter.h"
#include "inventory/SkillsChargesCounter.h"
#include "inventory/TutorialCalls.h"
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

int SkillChargeShop::Price(int bought) {
    // The stored count never passes SavedProgress::MaxCharacterLevel, so the sum stays far
    // below the int limit.
    const int counted = std::clamp(bought, 0, SavedProgress::MaxCharacterLevel);
    // With 0 bought the price is 20, with 1 it is 45, with 4 it is 20 + 25 x 4 = 120. A negative
    // count is raised to 0 and gives 20.
    return FirstPrice + PriceStep * counted;
}

std::string SkillChargeShop::Caption(int price) { return fmt::format("+1 ✨\n🪙 {0}", price); }

void SkillChargeShop::SetCard(battle::PlayerCard* card) {
    const battle::CharacterDataSO* character = card ? card->CharacterData() : nullptr;
    // A card without character data is treated like no card, as there is no name to load or save
    // under.
    if (!character) {
        HideValues();
        return;
    }
    _currentCard = card;
    _currentCharacterName = character->Name();
    _bought = SavedProgress(GetEngine()).BoughtSkillCharges(_currentCharacterName);
    Refresh();
}

// One skill with data and a chance below 99 keeps the shop open. Skills without data are passed
// over, so a card with no usable skill counts as sold out.
bool SkillChargeShop::SoldOut() const {
    const battle::PlayerCard* card = _currentCard.Get();
    if (!card) return true;
    for (const auto& weak : card->CurrentSkills()) {
        const battle::PlayerSkill* skill = weak.Get();
        if (skill && skill->SkillData() && skill->SkillData()->TotalChance() < CertainChance) return false;
    }
    return true;
}

void SkillChargeShop::Refresh() {
    if (_currentCharacterName.empty()) return;
    // Charges are sold once the player has spent one (the hint at skill upgrades is done): the
    // first charges teach what they are for before coins buy more.
    if (!SavedProgress(GetEngine()).TutorialDopStepCompleted(SkillUpgradeDopStep)) {
        PutAway();
        return;
    }
    // Also decides whether the button can be pressed, which lifts the lock PutAway may have left.
    ShowPrice();
    if (platform::Button* button = _buyButton.Get()) {
        auto& tweens = GetEngine().Tweens();
        tweens.Kill(button->GetNode());
        tweens.Scale(button->GetNode(), 1.0f, 0.3);
    }
}

bool SkillChargeShop::TryBuyCharge() {
    shell::PlayEffect("Click");
    feedback::CoinsCounter* coins = feedback::CoinsCounter::Instance();
    // Checked before any coins are asked for, so a refusal here costs nothing.
    if (_currentCharacterName.empty() || !coins || SoldOut()) return false;
    SavedProgress progress(GetEngine());
    auto batch = progress.Batch();  // the coins, the count bought and the charge, together
    // The price is read before _bought grows: with 2 bought this charge costs 70, and the caption
    // then moves on to 95.
    if (!coins->TryGetCoins(CurrentPrice())) {
        ShowPrice();
        return false;
    }
    ++_bought;
    progress.SetBoughtSkillCharges(_currentCharacterName, _bought);
    // The counter holds its own count and saves from it. A charge written past it would be
    // overwritten by its next save, so the direct write serves only when there is no counter. The
    // counter adds to the character it was last given, which must be the one selected here.
    if (SkillsChargesCounter* counter = _skillsChargesCounter.Get())
        counter->AddCharges(1);
    else
        progress.SetSkillCharges(_currentCharacterName, progress.SkillCharges(_currentCharacterName) + 1);
    ShowPrice();
    return true;
}

// _bought keeps its old value; the empty name blocks sales until SetCard loads a new count.
void SkillChargeShop::HideValues() {
    _currentCard = nullptr;
    _currentCharacterName.clear();
    PutAway();
}

void SkillChargeShop::PutAway() {
    platform::Button* button = _buyButton.Get();
    if (!button) return;
    auto& tweens = GetEngine().Tweens();
    tweens.Kill(button->GetNode());
    tweens.Scale(button->GetNode(), 0.0f, 0.3);
    // Locked at once, not when the 0.3 s shrink ends, so the leaving button takes no more presses.
    button->SetInteractable(false);
}

void SkillChargeShop::ShowPrice() {
    const int price = CurrentPrice();
    const bool soldOut = SoldOut();
    if (platform::Text* text = _priceText.Get()) text->SetText(soldOut ? SoldOutCaption : Caption(price));
    const feedback::CoinsCounter* coins = feedback::CoinsCounter::Instance();
    // Coins equal to the price are enough; without a coin counter the button stays locked.
    if (platform::Button* button = _buyButton.Get())
        button->SetInteractable(!soldOut && coins && coins->CurrentCount() >= price);
}

DECK_MEMBERS(SkillChargeShop,
    DECK_SCENE_FIELD(_buyButton),
    DECK_SCENE_FIELD(_priceText),
    DECK_SCENE_FIELD(_skillsChargesCounter),
    DECK_FIELD(_currentCard),
    DECK_FIELD(_currentCharacterName),
    DECK_FIELD(_bought),
    DECK_PROPERTY(CurrentPrice),
    DECK_PROPERTY(SoldOut))

}  // namespace inventory
