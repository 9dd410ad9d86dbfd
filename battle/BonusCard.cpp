/*
 * Grows the bonus when the card is created and pays it out when a player card takes it. The grown
 * value stays in the card, so the experience shown on the label is the amount later handed over.
 * Taking the card changes the hero first, then shows the caption and effect that depend on that
 * change.
 */
#include "battle/BonusCard.h"

#include "battle/BonusGain.h"
#include "battle/FieldCardGrowth.h"
#include "battle/FieldScaling.h"
#include "battle/PlayerCard.h"
#include "feedback/SkillsShower.h"
#include "platform/ClampedMath.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "shell/PlayEffect.h"

namespace battle {
namespace {

constexpr double PickFXLifetime = 2;

}  // namespace

void BonusCard::OnCreated() {
    const GrowthDraw extraValue = ExtraValueDraw(CompletedLevelsForScaling(GetEngine()));
    // The label is written after this growth: a template value of 5 with a draw of 3 reads "+8" on
    // an experience card.
    _value = platform::ClampedAdd(_value, platform::Random::Range(extraValue.from, extraValue.to));
    if (auto* text = _valueText.Get()) text->SetText(BonusLabel(_cardType, _value));
}

void BonusCard::ActivateCardBy(PlayerCard* playerCard) {
    if (!playerCard) return;
    // Read before the bonus, as the caption needs the difference: health going from 4 to 11 gives
    // 7.
    const int healthBefore = playerCard->CurrentLivesCount();
    switch (_cardType) {
        case BonusCardType::Exp:
            playerCard->AddExpirience(_value, false);
            shell::PlayEffect("BonusExp");
            break;
        case BonusCardType::Damage:
            // +1 damage, whatever the label shows.
            playerCard->AddBonusDamage();
            shell::PlayEffect("BonusDamage");
            break;
        case BonusCardType::Lives:
            playerCard->AddBonusHealth();
            shell::PlayEffect("BonusHP");
            break;
        case BonusCardType::None:
            break;
    }
    const int healthGained = playerCard->CurrentLivesCount() - healthBefore;
    if (std::string caption = BonusCaption(_cardType, _value, healthGained); !caption.empty())
        if (auto* shower = feedback::SkillsShower::Instance()) shower->ShowDamageHP(caption, playerCard->GetNode(), 0);
    // The effect moves under the player card, so the shrinking of this card cannot scale it away,
    // and its node is destroyed after PickFXLifetime.
    if (auto* fx = _pickFX.Get()) {
        platform::Node& fxNode = fx->GetNode();
        fxNode.SetParent(&playerCard->GetNode());
        fxNode.SetLocalPosition({0, 0, 0});
        fx->Play();
        GetEngine().Destroy(&fxNode, PickFXLifetime);
    }
}

DECK_MEMBERS(BonusCard,
    DECK_FIELD(_cardType),
    DECK_FIELD(_value),
    DECK_SCENE_FIELD(_valueText),
    DECK_FIELD(_pickFX))

}  // namespace battle
