// What a bonus card gives, what its label says and what rises from the hero: always the same.
#include "battle/BonusGain.h"

#include <gtest/gtest.h>

#include <string>

namespace battle {
namespace {

TEST(BonusGain, TheLabelAndTheCaptionShowWhatTheCardGives) {
    struct Case {
        BonusCardType type;
        int value;
        int healthGained;  // how much the hero's health rose
        int given;
        std::string label;
        std::string caption;
    };
    const Case cases[] = {
        {BonusCardType::Exp, 3, 0, 3, "+3", "+3 EXP"},
        {BonusCardType::Exp, 7, 0, 7, "+7", "+7 EXP"},
        {BonusCardType::Damage, 1, 0, 1, "+1", "+1 Damage"},
        {BonusCardType::Damage, 7, 0, 1, "+1", "+1 Damage"},  // grown value, still one point
        // The potion's point of most health, and its healing: a hero at full health gains the
        // one point, a hero at 9 of 10 gains two (11 of 11), one at 4 of 10 seven.
        {BonusCardType::Lives, 4, 1, 1, "+1", "+1 Health"},
        {BonusCardType::Lives, 1, 2, 1, "+1", "+2 Health"},
        {BonusCardType::Lives, 1, 7, 1, "+1", "+7 Health"},
        {BonusCardType::None, 3, 0, 0, "+0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " " + std::to_string(c.value) + " " + std::to_string(c.healthGained));
        EXPECT_EQ(BonusGiven(c.type, c.value), c.given);
        EXPECT_EQ(BonusLabel(c.type, c.value), c.label);
        EXPECT_EQ(BonusCaption(c.type, c.value, c.healthGained), c.caption);
    }
}

}  // namespace
}  // namespace battle
