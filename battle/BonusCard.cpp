#include "platform/ClampedMath.h"
#include "battle/BonusCard.h"

#include <fmt/format.h>

#include "battle/FieldScaling.h"
#include "battle/PlayerCard.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"

namespace battle {
namespace {

constexpr double PickFXLifetime = 2;

void PlayEffect(std::string_view clipName) {
    if (auto* audio = shell::AudioManager::Instance()) audio->PlayEffect(clipName);
}

}  // namespace

void BonusCard::OnCreated() {
    const int t = CompletedLevelsForScaling(GetEngine());
    _value = platform::ClampedAdd(_value, platform::Random::Range(t / 2, t));
    if (auto* text = _valueText.Get()) text->SetText(fmt::format("+{0}", _value));
}

void BonusCard::ActivateCardBy(PlayerCard* playerCard) {
    if (!playerCard) return;
    switch (_cardType) {
        case BonusCardType::Exp:
            playerCard->AddExpirience(_value, false);
            PlayEffect("BonusExp");
            break;
        case BonusCardType::Damage:
            // +1 damage, whatever the label shows.
            playerCard->AddBonusDamage();
            PlayEffect("BonusDamage");
            break;
        case BonusCardType::Lives:
            playerCard->AddBonusHealth();
            PlayEffect("BonusHP");
            break;
        case BonusCardType::None:
            break;
    }
    if (auto* fx = _pickFX.Get()) {
        platform::Node& fxNode = fx->GetNode();
        fxNode.SetParent(&playerCard->GetNode());
        fxNode.SetLocalPosition({0, 0, 0});
        fx->Play();
        GetEngine().Destroy(&fxNode, PickFXLifetime);
    }
}

void BonusCard::DescribeMembers(platform::Members& m) const {
    Card::DescribeMembers(m);
    m.Field("_cardType", _cardType);
    m.Field("_value", _value);
    m.Field("_valueText", _valueText);
    m.Field("_pickFX", _pickFX);
}

}  // namespace battle
