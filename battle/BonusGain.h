#pragma once
// What a bonus card really gives, with no card behind it: its label and the caption on the hero
// show this, never more. An experience card gives its (grown) value; a damage card gives exactly
// one point, however much its value has grown; a health card (the potion) raises the hero's most
// health by one point and heals the hero fully; a card of no type gives nothing.
//
// The potion's label shows its one point ("+1" beside its heart); the caption that rises from the
// hero counts the health the hero really gained, the healing included, so that it agrees with
// the hero's health as it changes: a hero at 9 of 10 reads "+2 Health" as its health goes to 11.
#include <string>

#include <fmt/format.h>

#include "battle/BonusCardType.h"

namespace battle {

// What the card adds to the hero's stat: experience, damage, or most health.
constexpr int BonusGiven(BonusCardType type, int value) {
    switch (type) {
        case BonusCardType::Exp: return value;
        case BonusCardType::Damage:
        case BonusCardType::Lives: return 1;
        case BonusCardType::None: return 0;
    }
    return 0;
}

// The card's own label: "+{0}" with what it gives.
inline std::string BonusLabel(BonusCardType type, int value) { return fmt::format("+{0}", BonusGiven(type, value)); }

// The caption that rises from the hero who took it; empty for a card that gives nothing.
// `healthGained` is how much the hero's health rose (the potion's healing and its one point).
inline std::string BonusCaption(BonusCardType type, int value, int healthGained) {
    const int given = BonusGiven(type, value);
    switch (type) {
        case BonusCardType::Exp: return fmt::format("+{0} EXP", given);
        case BonusCardType::Damage: return fmt::format("+{0} Damage", given);
        case BonusCardType::Lives: return fmt::format("+{0} Health", healthGained);
        case BonusCardType::None: return {};
    }
    return {};
}

}  // namespace battle
