// When a level can no longer change: every living hero against every playable front-row enemy,
// no blow landing either way, and no pick-up left in the row.
#include "battle/Stalemate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace battle {
namespace {

FrontRowCard Foe(int health, int damage, int armor) { return {false, {health, damage, armor}}; }
FrontRowCard PickUp() { return {true, {}}; }

TEST(StalemateTest, OnlyALevelWhereNoBlowLandsAndNothingIsLeftToTakeIsStuck) {
    struct Case {
        std::string what;
        std::vector<FighterStats> heroes;
        std::vector<FrontRowCard> front;
        bool stuck;
    };
    const FighterStats wall{20, 3, 10};  // 3 damage, 10 armor
    const std::vector<Case> cases = {
        {"nothing pierces either way", {wall}, {Foe(5, 10, 3), Foe(9, 4, 5), Foe(1, 0, 8)}, true},
        {"one card of the row takes a blow", {wall}, {Foe(5, 10, 3), Foe(9, 4, 2), Foe(1, 0, 8)}, false},
        {"armor equal to the damage swallows it", {wall}, {Foe(5, 10, 3)}, true},
        {"an enemy that hurts the hero changes the deck", {wall}, {Foe(5, 11, 3)}, false},
        {"a pick-up is always a move", {wall}, {Foe(5, 10, 3), PickUp()}, false},
        {"the second hero pierces", {wall, {5, 6, 0}}, {Foe(5, 0, 3)}, false},
        {"no hero left: the deck has ended the level already", {}, {Foe(5, 10, 3)}, false},
        {"no playable card: the field is still moving in", {wall}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NoMoveChangesAnything(c.heroes, c.front), c.stuck) << c.what;
}

// A skill only multiplies blows that land: a damage factor on a blow of 0 and a defence factor on
// a blow of 0 both stay 0, so no skill can open a stuck level.
TEST(StalemateTest, NoSkillTurnsABlowOfZeroIntoOne) {
    for (FiredSkill skill : {FiredSkill{4, 1}, FiredSkill{1, 2}, FiredSkill{3, 0}}) {
        const FightOutcome outcome = ResolveFight({20, 3, 10}, {5, 10, 3}, skill);
        EXPECT_EQ(outcome.damageToEnemy, 0);
        EXPECT_EQ(outcome.damageToPlayer, 0);
    }
}

}  // namespace
}  // namespace battle
