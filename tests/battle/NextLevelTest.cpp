// Where the next button leads after each number of completed levels.
#include "battle/NextLevel.h"

#include <gtest/gtest.h>

namespace battle {
namespace {

// Checks the rule that sends the player to the map when the number of completed levels divides by
// 5 or by 6.
struct NextCase {
    int completedLevels;
    bool toMap;
};

class NextLevelTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevelTest, MapAfterEveryFifthAndSixth) {
    EXPECT_EQ(ReturnsToMap(GetParam().completedLevels), GetParam().toMap) << GetParam().completedLevels;
}

// 10 and 25 divide by 5 alone, 12 and 18 by 6 alone, 30 by both; 4, 7, 9, 11 and 29 guard the
// neighbours that must stay in battle.
INSTANTIATE_TEST_SUITE_P(Table, NextLevelTest,
                         ::testing::Values(NextCase{1, false}, NextCase{4, false}, NextCase{5, true},
                                           NextCase{6, true}, NextCase{7, false}, NextCase{9, false},
                                           NextCase{10, true}, NextCase{11, false}, NextCase{12, true},
                                           NextCase{15, true}, NextCase{18, true}, NextCase{25, true},
                                           NextCase{29, false}, NextCase{30, true}));

}  // namespace
}  // namespace battle
