/*
 * Raises the authored cost by a small random draw at creation, shows the sum, and pays that same
 * amount into the coin counter when the card is taken. Whether an effect is wired decides between
 * the two sounds.
 */
#include "battle/MoneyCard.h"

#include <fmt/format.h>

#include "feedback/CoinsCounter.h"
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

constexpr int ExtraCoinsEnd = 3;  // 0, 1 or 2 coins more than authored
constexpr double MoneyFXLifetime = 2;

}  // namespace

void MoneyCard::OnCreated() {
    _cost = platform::ClampedAdd(_cost, platform::Random::Range(0, ExtraCoinsEnd));
    if (auto* text = _costText.Get()) text->SetText(fmt::format("+{0}", _cost));
}

void MoneyCard::GetCardMoney() {
    // Without a counter no coins are added, yet the sound and the effect still play.
    if (auto* counter = feedback::CoinsCounter::Instance()) counter->AddCoins(_cost, GetNode().WorldPosition());
    auto* fx = _moneyFX.Get();
    if (!fx) {
        shell::PlayEffect("BonusCoins");
        return;
    }
    shell::PlayEffect("BonusChest");
    platform::Node& fxNode = fx->GetNode();
    // Detached so that the burst does not depend on the card's own node; the timed Destroy below
    // then removes it.
    fxNode.SetParent(nullptr, true);
    fx->Play();
    GetEngine().Destroy(&fxNode, MoneyFXLifetime);
}

DECK_MEMBERS(MoneyCard,
    DECK_FIELD(_cost),
    DECK_SCENE_FIELD(_costText),
    DECK_FIELD(_moneyFX))

}  // namespace battle
