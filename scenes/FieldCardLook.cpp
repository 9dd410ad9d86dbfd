#include "scenes/FieldCardLook.h"

#include <string>
#include <string_view>

#include "battle/EnemyCard.h"
#include "battle/FieldCardTemplate.h"
#include "battle/MoneyCard.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scenes/CardParts.h"

using battle::BonusCard;
using battle::BonusCardType;
using battle::Card;
using battle::EnemyCard;
using battle::FieldCardKind;
using battle::FieldCardTemplate;
using battle::FieldCardValues;
using battle::MoneyCard;

namespace scenes {
namespace {

constexpr platform::Color BossTitleColor{1, 0.84f, 0.3f, 1};
constexpr float PortraitSize = 140;
constexpr float PortraitY = 32;
// An enemy's portrait shares its row with the health, in the left column.
constexpr platform::Vec3 EnemyPortraitPosition{card_parts::PortraitColumnX, 42, 0};
constexpr float EnemyPortraitSize = 100;
constexpr float TitleY = 132;
constexpr card_parts::StatPlaces StatPlaces{.healthIconY = 70, .healthNumberY = 16, .iconY = -82, .numberY = -136};
// 16 CSS pixels and more on the third row (scale 0.8) of a 360-wide phone.
constexpr float IconSize = 60;
constexpr float ValueY = -112;

using card_parts::Label;
using card_parts::Part;
using card_parts::Picture;

void Icon(platform::Node& parent, std::string name, std::string_view emoji, platform::Vec3 position) {
    card_parts::Icon(parent, std::move(name), emoji, position, IconSize);
}

platform::ParticleEffect* Effect(platform::Node& parent, std::string name, const platform::ParticleBurst& burst) {
    return Part(parent, std::move(name), {0, 0, 1}, {0, 0}).AddBehaviour<platform::ParticleEffect>(burst);
}

void DressEnemy(platform::Node& root, EnemyCard& enemy) {
    const card_parts::StatLabels stats =
        card_parts::StatNumbers(root, StatPlaces, IconSize, FieldCardLook::NumberFontSize);
    enemy._livesText = stats.lives;
    enemy._damageText = stats.damage;
    enemy._armorText = stats.armor;
}

// "+N" beside its icon, in the lower part of the card.
platform::Text* ValueRow(platform::Node& root, std::string_view icon) {
    Icon(root, "ValueIcon", icon, {-52, ValueY, 0});
    auto* text = Label(root, "Value", {28, ValueY, 0}, {120, 64}, FieldCardLook::ValueFontSize);
    text->SetAlignment(platform::TextAlignment::Left);
    return text;
}

}  // namespace

platform::Color FieldCardLook::BonusColor(BonusCardType type) {
    switch (type) {
        case BonusCardType::Lives: return {0.78f, 0.22f, 0.36f, 1};
        case BonusCardType::Damage: return {0.86f, 0.42f, 0.12f, 1};
        case BonusCardType::Exp: return {0.18f, 0.46f, 0.82f, 1};
        case BonusCardType::None: break;
    }
    // A fresh clover green: never the grey of a passed card, since this card can be played.
    return {0.16f, 0.58f, 0.34f, 1};
}

std::string_view FieldCardLook::BonusIcon(BonusCardType type) {
    switch (type) {
        case BonusCardType::Lives: return "❤️";
        case BonusCardType::Damage: return "⚔️";
        case BonusCardType::Exp: return "⭐";
        case BonusCardType::None: break;
    }
    return "✨";
}

void FieldCardLook::Dress(platform::Node& root, Card& card, const FieldCardTemplate& source) {
    const FieldCardValues& values = source.Values();
    root.SetSize(CardSize);
    root.SetCatchesTaps(true);
    root.SetLayer(platform::DrawLayer::World);
    // One alpha for the whole card: a card the player passed by fades out as it slides away.
    root.AddBehaviour<platform::PanelGroup>();

    platform::Color color = EnemyColor;
    switch (values.kind) {
        case FieldCardKind::Enemy: color = values.showsAsBoss ? BossColor : EnemyColor; break;
        case FieldCardKind::Bonus: color = BonusColor(values.cardType); break;
        case FieldCardKind::Money: color = MoneyColor; break;
    }
    // The face is the card's own rounded rectangle; everything else is drawn on it.
    auto* face = Picture(root, "Face", "", {0, 0, 0}, CardSize);
    face->SetColor(color);
    face->SetCornerRadius(CornerRadius);
    card._mainImage = face;
    if (values.kind == FieldCardKind::Enemy)
        Picture(root, "Portrait", values.face, EnemyPortraitPosition, {EnemyPortraitSize, EnemyPortraitSize});
    else
        Picture(root, "Portrait", values.face, {0, PortraitY, 0}, {PortraitSize, PortraitSize});
    if (!values.title.empty()) {
        auto* title = Label(root, "Title", {0, TitleY, 0}, {CardSize.x - 20, 44}, TitleFontSize);
        title->SetText(values.title);
        if (values.showsAsBoss) title->SetColor(BossTitleColor);
    }

    switch (values.kind) {
        case FieldCardKind::Enemy:
            DressEnemy(root, static_cast<EnemyCard&>(card));
            break;
        case FieldCardKind::Bonus: {
            auto& bonus = static_cast<BonusCard&>(card);
            if (values.cardType == BonusCardType::None) {
                // Two lines at the title's size: on one line the words shrink below what a small
                // phone reads on the rows behind the front one.
                auto* caption = Label(root, "Caption", {0, ValueY + 10, 0}, {CardSize.x - 20, 110}, TitleFontSize);
                caption->SetWrap(true);
                caption->SetText(std::string(FieldCardLook::EmptyBonusCaption));
            } else {
                bonus._valueText = ValueRow(root, BonusIcon(values.cardType));
            }
            if (values.effect) bonus._pickFX = Effect(root, "PickFX", *values.effect);
            break;
        }
        case FieldCardKind::Money: {
            auto& money = static_cast<MoneyCard&>(card);
            money._costText = ValueRow(root, "🪙");
            if (values.effect) money._moneyFX = Effect(root, "MoneyFX", *values.effect);
            break;
        }
    }
}

}  // namespace scenes
