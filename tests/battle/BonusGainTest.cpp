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
        int given;
        std::string label;
        std::string caption;
    };
    const Case cases[] = {
        {BonusCardType::Exp, 3, 3, "+3", "+3 EXP"},
        {BonusCardType::Exp, 7, 7, "+7", "+7 EXP"},
        {BonusCardType::Damage, 1, 1, "+1", "+1 Damage"},
        {BonusCardType::Damage, 7, 1, "+1", "+1 Damage"},  // grown value, still one point
        {BonusCardType::Lives, 4, 1, "+1", "+1 Health"},
        {BonusCardType::None, 3, 0, "+0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " " + std::to_string(c.value));
        EXPECT_EQ(BonusGiven(c.type, c.value), c.given);
        EXPECT_EQ(BonusLabel(c.type, c.value), c.label);
        EXPECT_EQ(BonusCaption(c.type, c.value), c.caption);
    }
}

}  // namespace
}  // namespace battle
