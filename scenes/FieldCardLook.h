#pragma once
// The look of field cards, so that a player tells enemies, bosses, bonuses and coins apart at a
// glance: a rounded face in the colour of its kind with the card's emoji, its name on top, and
// its numbers under their icons (an enemy's ❤️ health beside its emoji, ⚔️ damage and 🛡️ armor
// at the bottom, each with room for four digits: card_parts::StatNumbers; the
// bonus kind's icon or 🪙 beside "+N"; a bonus that gives nothing reads "Free pass" and shows no
// number, since the amount it carries would promise what it does not give). Cards are 240 x 330 world units on the world layer (one
// unit is one pixel of the 1080 x 1920 reference screen); the card's own node catches taps, its
// parts do not, so a tap anywhere on the card reaches the card.
#include <string_view>

#include "battle/BonusCard.h"
#include "platform/Math.h"

namespace platform {
class Node;
}  // namespace platform

namespace battle {
class Card;
class FieldCardTemplate;
}  // namespace battle

namespace scenes {

struct FieldCardLook {
    static constexpr platform::Vec2 CardSize{240, 330};
    static constexpr float CornerRadius = 28;
    // Large enough to read on the third row (scale 0.8): about 13 dp on a phone.
    static constexpr float TitleFontSize = 46;
    static constexpr float NumberFontSize = 44;
    static constexpr float ValueFontSize = 56;

    static constexpr platform::Color EnemyColor{0.36f, 0.27f, 0.46f, 1};
    static constexpr platform::Color BossColor{0.58f, 0.12f, 0.14f, 1};
    static constexpr platform::Color MoneyColor{0.80f, 0.60f, 0.16f, 1};

    // The face colour of a bonus card of this kind.
    static platform::Color BonusColor(battle::BonusCardType type);
    // What a bonus card that gives nothing reads in place of "+N".
    static constexpr std::string_view EmptyBonusCaption = "Free pass";
    // The icon beside a bonus card's "+N".
    static std::string_view BonusIcon(battle::BonusCardType type);

    // Dresses a freshly built field card (the templates' Look): face image (`_mainImage`),
    // emoji, title, number labels wired to the card's fields, and the card's effect if any.
    static void Dress(platform::Node& root, battle::Card& card, const battle::FieldCardTemplate& source);
};

}  // namespace scenes
