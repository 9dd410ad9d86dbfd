// The fight arithmetic on its own: armor against damage both ways, a fired skill's factors, who
// dies at the boundaries of health, and the healing after the return.
#include "battle/Fight.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace battle {
namespace {

// One row of the table. The name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores. An empty skill means none was fired.
struct FightCase {
    const char* name;
    FighterStats player;
    FighterStats enemy;
    // The first factor multiplies the player's blow, the second the blow the player takes.
    std::optional<FiredSkill> skill;
    FightOutcome expected;
};

class ResolveFightTest : public ::testing::TestWithParam<FightCase> {};

// Both blows are worked out from the starting stats, so a dying enemy still hits back: in
// EnemyExactlyAtZeroDies 5 - 2 = 3 kills an enemy with 3 health, and its blow of 1 still lands.
// Death depends on the health left being zero or less, not on being hit, which is why a player
// already at 0 dies to a blow of 0.
TEST_P(ResolveFightTest, DamageBothWaysAndWhoIsLeft) {
    const FightCase& c = GetParam();
    const FightOutcome outcome = ResolveFight(c.player, c.enemy, c.skill);
    EXPECT_EQ(outcome.damageToEnemy, c.expected.damageToEnemy);
    EXPECT_EQ(outcome.damageToPlayer, c.expected.damageToPlayer);
    EXPECT_EQ(outcome.enemyDead, c.expected.enemyDead);
    EXPECT_EQ(outcome.playerDead, c.expected.playerDead);
}

// Stats are {health, damage, armor}; outcomes {to enemy, to player, enemy dead, player dead}.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolveFightTest,
    ::testing::Values(
        FightCase{"BothAlive", {10, 3, 0}, {10, 2, 0}, std::nullopt, {3, 2, false, false}},
        FightCase{"ArmorAboveDamageDealsNothing", {10, 5, 0}, {10, 2, 6}, std::nullopt, {0, 2, false, false}},
        FightCase{"ArmorEqualToDamageDealsNothing", {10, 4, 3}, {10, 3, 4}, std::nullopt, {0, 0, false, false}},
        FightCase{"ArmorSubtractsFromBothBlows", {10, 7, 2}, {9, 5, 3}, std::nullopt, {4, 3, false, false}},
        FightCase{"EnemyExactlyAtZeroDies", {10, 5, 0}, {3, 1, 2}, std::nullopt, {3, 1, true, false}},
        FightCase{"OverkillStillDead", {10, 9, 0}, {3, 1, 0}, std::nullopt, {9, 1, true, false}},
        FightCase{"EnemyLeftAtOneLives", {10, 4, 0}, {5, 1, 0}, std::nullopt, {4, 1, false, false}},
        FightCase{"PlayerExactlyAtZeroDies", {5, 1, 0}, {10, 5, 0}, std::nullopt, {1, 5, false, true}},
        FightCase{"PlayerBelowZeroDies", {2, 1, 0}, {10, 5, 0}, std::nullopt, {1, 5, false, true}},
        FightCase{"PlayerLeftAtOneLives", {6, 1, 0}, {10, 5, 0}, std::nullopt, {1, 5, false, false}},
        FightCase{"PlayerAlreadyAtZeroDiesToAZeroBlow", {0, 1, 5}, {10, 5, 0}, std::nullopt, {1, 0, false, true}},
        FightCase{"BothDie", {2, 5, 0}, {3, 5, 0}, std::nullopt, {5, 5, true, true}},
        // (5 - 2) x 2 after armor, not 5 x 2 - 2.
        FightCase{"DamageFactorAppliesAfterArmor", {10, 5, 1}, {14, 4, 2}, FiredSkill{2, 1}, {6, 3, false, false}},
        FightCase{"DamageFactorTurnsAHitIntoAKill", {10, 5, 0}, {6, 1, 2}, FiredSkill{2, 1}, {6, 1, true, false}},
        FightCase{"DefenseZeroCancelsAFatalHit", {3, 1, 0}, {10, 7, 0}, FiredSkill{1, 0}, {1, 0, false, false}},
        FightCase{"DefenseTwoDoublesTheHitTaken", {5, 1, 1}, {10, 3, 0}, FiredSkill{1, 2}, {1, 4, false, false}},
        FightCase{"FactorsOfZeroArmorBlowStayZero", {10, 2, 5}, {10, 3, 4}, FiredSkill{3, 3}, {0, 0, false, false}}),
    [](const ::testing::TestParamInfo<FightCase>& param) { return std::string(param.param.name); });

TEST(FightTest, WithoutASkillTheFactorsAreNeutral) {
    // Leaving out the skill must equal factors of 1: 6 - 2 = 4 to the enemy and 4 - 1 = 3 to the
    // player.
    constexpr FightOutcome plain = ResolveFight({10, 6, 1}, {9, 4, 2});
    constexpr FightOutcome neutral = ResolveFight({10, 6, 1}, {9, 4, 2}, FiredSkill{1, 1});
    // Compared while compiling, so ResolveFight has to stay usable in constant expressions or this
    // test no longer builds.
    static_assert(plain.damageToEnemy == neutral.damageToEnemy && plain.damageToPlayer == neutral.damageToPlayer);
    EXPECT_EQ(plain.damageToEnemy, 4);
    EXPECT_EQ(plain.damageToPlayer, 3);
}

// The health is what remains after the fight, so healing follows from the outcome and not from the
// starting health.
struct HealingCase {
    int remainingHealth;
    int coeffRegen;
    int healed;
};

class SkillHealingTest : public ::testing::TestWithParam<HealingCase> {};

// The result is the amount healed, not the new health: 3 left with a factor of 2 heals 6, and the
// function applies no upper limit here.
TEST_P(SkillHealingTest, RemainingHealthTimesTheFactor) {
    EXPECT_EQ(SkillHealing(GetParam().remainingHealth, GetParam().coeffRegen), GetParam().healed);
}

// A factor of 0 heals nothing and a factor of 1 heals as much as is left.
INSTANTIATE_TEST_SUITE_P(Table, SkillHealingTest,
                         ::testing::Values(HealingCase{4, 1, 4}, HealingCase{4, 0, 0}, HealingCase{3, 2, 6},
                                           HealingCase{1, 3, 3}));

}  // namespace
}  // namespace battle
