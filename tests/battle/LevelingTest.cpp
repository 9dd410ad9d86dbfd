// Leveling on its own: the threshold of each level, what a gain does at and around it, and the
// experience bar's fill.
#include "battle/Leveling.h"

#include <gtest/gtest.h>

#include <string>

namespace battle {
namespace {

// Checks the levelling arithmetic as plain functions, without an engine or a scene. The threshold
// is the experience step times the current level, a gain raises the level by one at most and
// carries the rest over, and the bar shows experience divided by that same threshold. Two tables
// feed the threshold and gain tests.
struct ThresholdCase {
    int level;
    int experienceStep;
    int threshold;
};

class LevelUpThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

// The threshold itself counts as reached: at level 3 with step 6, 18 levels up and 17 does not.
TEST_P(LevelUpThresholdTest, StepTimesLevel) {
    const ThresholdCase& c = GetParam();
    EXPECT_EQ(LevelUpThreshold(c.level, c.experienceStep), c.threshold);
    EXPECT_TRUE(ReachesLevelUp(c.threshold, c.level, c.experienceStep)) << "exactly at the threshold";
    EXPECT_FALSE(ReachesLevelUp(c.threshold - 1, c.level, c.experienceStep)) << "one short";
}

INSTANTIATE_TEST_SUITE_P(Table, LevelUpThresholdTest,
                         ::testing::Values(ThresholdCase{1, 10, 10}, ThresholdCase{2, 10, 20},
                                           ThresholdCase{3, 6, 18}, ThresholdCase{7, 1, 7},
                                           ThresholdCase{12, 8, 96}));

struct GainCase {
    // Used as the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    LevelProgress before;
    int gain;
    LevelProgress after;
};

class ExperienceGainTest : public ::testing::TestWithParam<GainCase> {};

// From level 1 with 0, a gain of 35 passes the threshold of 10 and leaves 25 at level 2. That is
// already above 20, yet the second level waits for the next call, where a gain of 0 gives level 3
// with 5.
TEST_P(ExperienceGainTest, AtMostOneLevel) {
    const GainCase& c = GetParam();
    const LevelProgress after = AfterExperienceGain(c.before, c.gain, 10);
    EXPECT_EQ(after.level, c.after.level);
    EXPECT_EQ(after.experience, c.after.experience);
}

// With an experience step of 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ExperienceGainTest,
    ::testing::Values(GainCase{"OneShort", {1, 0}, 9, {1, 9}}, GainCase{"ExactlyAtThreshold", {1, 0}, 10, {2, 0}},
                      GainCase{"PastTwoThresholdsStopsAtOne", {1, 0}, 35, {2, 25}},
                      GainCase{"RestReachesTheNextOnAZeroGain", {2, 25}, 0, {3, 5}},
                      GainCase{"ThresholdOfTheLevelBeforeTheGain", {2, 15}, 5, {3, 0}},
                      GainCase{"NothingGained", {4, 3}, 0, {4, 3}}),
    [](const ::testing::TestParamInfo<GainCase>& param) { return std::string(param.param.name); });

TEST(LevelingTest, BarFillIsExperienceOverThreshold) {
    EXPECT_FLOAT_EQ(ExperienceBarFill(0, 1, 10), 0.0f);
    EXPECT_FLOAT_EQ(ExperienceBarFill(5, 1, 10), 0.5f);
    EXPECT_FLOAT_EQ(ExperienceBarFill(5, 2, 10), 0.25f);
    EXPECT_FLOAT_EQ(ExperienceBarFill(1, 3, 1), 1.0f / 3.0f);  // in floating point, not whole numbers
}

}  // namespace
}  // namespace battle
