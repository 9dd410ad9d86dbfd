#pragma once
// What a bonus card really gives, with no card behind it: its label and the caption on the hero
// show this, never more. An experience card gives its (grown) value; a damage or health card
// gives exactly one point, however much its value has grown; a card of no type gives nothing.
#include <string>

#include <fmt/format.h>

#include "battle/BonusCardType.h"

namespace battle {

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
inline std::string BonusCaption(BonusCardType type, int value) {
    const int given = BonusGiven(type, value);
    switch (type) {
        case BonusCardType::Exp: return fmt::format("+{0} EXP", given);
        case BonusCardType::Damage: return fmt::format("+{0} Damage", given);
        case BonusCardType::Lives: return fmt::format("+{0} Health", given);
        case BonusCardType::None: return {};
    }
    return {};
}

}  // namespace battle
