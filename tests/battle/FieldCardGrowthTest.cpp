// Field-card growth on its own: the range of the random part and the stat factor for numbers of
// completed levels around the steps of the integer divisions.
#include "battle/FieldCardGrowth.h"

#include <gtest/gtest.h>

namespace battle {
namespace {

struct GrowthCase {
    int completedLevels;
    int drawFrom;
    int drawTo;
    int statFactor;
};

class FieldCardGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(FieldCardGrowthTest, DrawRangeAndFactor) {
    const GrowthCase& c = GetParam();
    const GrowthDraw draw = ExtraValueDraw(c.completedLevels);
    EXPECT_EQ(draw.from, c.drawFrom);
    EXPECT_EQ(draw.to, c.drawTo);
    EXPECT_EQ(EnemyStatFactor(c.completedLevels), c.statFactor);
}

// T = 0 and 1 leave the random part at 0 (the range is empty or one wide); damage and armor double
// from T = 3 and triple from T = 6.
INSTANTIATE_TEST_SUITE_P(Table, FieldCardGrowthTest,
                         ::testing::Values(GrowthCase{0, 0, 0, 1}, GrowthCase{1, 0, 1, 1}, GrowthCase{2, 1, 2, 1},
                                           GrowthCase{3, 1, 3, 2}, GrowthCase{5, 2, 5, 2}, GrowthCase{6, 3, 6, 3},
                                           GrowthCase{10, 5, 10, 4}));

}  // namespace
}  // namespace battle
