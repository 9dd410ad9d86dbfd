// The skill record against the saved progress it is handed, and the skill template that cards
// copy.
#include "battle/SkillDataSO.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/PlayerSkill.h"
#include "battle/PlayerSkillTemplate.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/SaveStore.h"
#include "platform/ui/ParticleEffect.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"
#include "support/TestEngine.h"

namespace battle {
namespace {

// Only the name and the two chance numbers vary between tests. The coefficients and icon are fixed
// because the chance is startChance + chanceStep x level and none of them enters it.
SkillDataSO::Authored Skill(const char* name, int startChance, int chanceStep) {
    SkillDataSO::Authored skill;
    skill.name = name;
    skill.startChance = startChance;
    skill.chanceStep = chanceStep;
    skill.coeffDamage = 2;
    skill.coeffDefense = 0;
    skill.coeffRegen = 1;
    skill.iconSprite = "emoji:🔥";
    return skill;
}

class SkillDataTest : public ::testing::Test {
protected:
    platform::SaveStore& Store() { return _engine->Store(); }
    // Must stay above _progress, which is built from this engine: members are initialised in the
    // order they are declared and destroyed in reverse.
    testing_support::TestEngine _engine;
    progress::SavedProgress _progress{_engine.engine()};
};

// One row of the table; totalChance is the expected result, worked out by hand as startChance +
// chanceStep x level, so 10, 5 and 3 give 25.
struct ChanceCase {
    int startChance;
    int chanceStep;
    int level;
    int totalChance;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row, so it
// has to stay in the same namespace as ChanceCase.
void PrintTo(const ChanceCase& c, std::ostream* os) {
    *os << "start " << c.startChance << " step " << c.chanceStep << " level " << c.level;
}

class TotalChanceTest : public SkillDataTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(TotalChanceTest, FollowsFromTheStoredLevel) {
    const ChanceCase& c = GetParam();
    // The level goes in before Load, under the key prefix followed by the skill's name, so the
    // record has to find it there by its own name.
    Store().SaveInt(progress::Keys::SkillLevel + "Fireball", c.level);
    SkillDataSO skill(Skill("Fireball", c.startChance, c.chanceStep));
    skill.Load(_progress);
    EXPECT_EQ(skill.Level(), c.level);
    EXPECT_EQ(skill.TotalChance(), c.totalChance);
}

// The rows cover the edges: level 0 leaves the start chance alone (12), a step of 0 makes the
// level irrelevant (20), and 8 + 3 x 40 = 128 shows that the total is not capped at 100.
INSTANTIATE_TEST_SUITE_P(Table, TotalChanceTest,
                         ::testing::Values(ChanceCase{10, 5, 3, 25}, ChanceCase{10, 5, 1, 15}, ChanceCase{12, 4, 0, 12},
                                           ChanceCase{20, 0, 7, 20}, ChanceCase{8, 3, 40, 128}));

TEST_F(SkillDataTest, NewSkillIsAtLevelOne) {
    SkillDataSO skill(Skill("Fireball", 10, 4));
    skill.Load(_progress);
    EXPECT_EQ(skill.Level(), 1);
    // With nothing stored the level is 1 and not 0, so one step is already included: 10 + 4 x 1 =
    // 14.
    EXPECT_EQ(skill.TotalChance(), 14);
    EXPECT_FALSE(Store().LoadRaw(progress::Keys::SkillLevel + "Fireball")) << "loading writes nothing";
}

TEST_F(SkillDataTest, AddLevelSavesLevelAndChance) {
    SkillDataSO skill(Skill("Fireball", 10, 4));
    skill.Load(_progress);
    skill.AddLevel(_progress);
    EXPECT_EQ(skill.Level(), 2);
    EXPECT_EQ(skill.TotalChance(), 18);
    // The default of -1 can be neither a level nor a chance here, so a key that was never written
    // fails the check instead of passing for a real value.
    EXPECT_EQ(Store().LoadInt(progress::Keys::SkillLevel + "Fireball", -1), 2);
    EXPECT_EQ(Store().LoadInt(progress::Keys::SkillChance + "Fireball", -1), 18);
}

TEST_F(SkillDataTest, StoredChanceIsNeverReadBack) {
    Store().SaveInt(progress::Keys::SkillLevel + "Fireball", 2);
    // 99 is a number the formula cannot give at level 2, where 10 + 4 x 2 = 18, so reading the
    // stored chance back would show at once.
    Store().SaveInt(progress::Keys::SkillChance + "Fireball", 99);
    SkillDataSO skill(Skill("Fireball", 10, 4));
    skill.Load(_progress);
    EXPECT_EQ(skill.TotalChance(), 18);
    // Saving replaces the stale 99 with the computed chance, which makes the stored value an
    // output of the record and never an input.
    skill.Save(_progress);
    EXPECT_EQ(Store().LoadInt(progress::Keys::SkillChance + "Fireball", -1), 18);
}

TEST_F(SkillDataTest, MembersShowTheChanceOfThePresentLevel) {
    SkillDataSO skill(Skill("Fireball", 10, 5));
    skill.Load(_progress);
    skill.AddLevel(_progress);
    platform::Members members;
    skill.DescribeMembers(members);
    EXPECT_EQ(*members.Find("_level"), 2);
    EXPECT_EQ(*members.Find("TotalChance"), 20) << "10 + 5 x 2";
    EXPECT_EQ(platform::MemberValue(&skill), "Fireball") << "a reference to the record prints its name";
}

TEST_F(SkillDataTest, TemplateCopyCarriesRecordDelayAndOwnEffect) {
    SkillDataSO record(Skill("Fireball", 10, 4));
    platform::ParticleBurst burst;
    burst.count = 30;
    burst.color = {1, 0.5f, 0.1f, 1};
    PlayerSkillTemplate skillTemplate(record, 0.25f, burst);
    EXPECT_EQ(skillTemplate.Name(), "Fireball");

    // Two copies are needed to tell what is shared from what is separate: both must point at the
    // same record, while each must own a different effect.
    platform::Node* first = _engine->Instantiate(skillTemplate, nullptr);
    platform::Node* second = _engine->Instantiate(skillTemplate, nullptr);

    auto* skill = first->GetBehaviour<PlayerSkill>();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->SkillData(), &record);
    EXPECT_FLOAT_EQ(skill->_showDelay, 0.25f);
    // An assertion that ends the test, because the lines below dereference the effect.
    ASSERT_TRUE(skill->_FX);
    EXPECT_EQ(skill->_FX->Burst().count, 30);
    EXPECT_EQ(skill->_FX->Burst().color, (platform::Color{1, 0.5f, 0.1f, 1}));
    EXPECT_TRUE(skill->_FX->GetNode().IsDescendantOf(first)) << "each copy plays its own effect";
    EXPECT_NE(second->GetBehaviour<PlayerSkill>()->_FX.Get(), skill->_FX.Get());
    EXPECT_EQ(second->GetBehaviour<PlayerSkill>()->SkillData(), &record) << "copies share the record";

    platform::Members members;
    skill->DescribeMembers(members);
    EXPECT_EQ(*members.Find("_skillData"), "Fireball");
    EXPECT_EQ(*members.Find("SkillData"), "Fireball");
    // 0.25 has an exact binary form, so the float compares equal to this double; a delay such as
    // 0.1 would not.
    EXPECT_EQ(*members.Find("_showDelay"), 0.25);
}

TEST_F(SkillDataTest, TemplateWithoutEffectBuildsNone) {
    SkillDataSO record(Skill("Block", 12, 4));
    PlayerSkillTemplate skillTemplate(record, 0, std::nullopt);
    platform::Node* copy = _engine->Instantiate(skillTemplate, nullptr);
    auto* skill = copy->GetBehaviour<PlayerSkill>();
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->_FX);
    // An effect lives on a node below the copy, so a template without one must leave the copy with
    // no children.
    EXPECT_TRUE(copy->Children().empty());
    EXPECT_FLOAT_EQ(skill->_showDelay, 0);
}

}  // namespace

}  // namespace battle

namespace battle {
namespace {

// Two characters once shared "Shadow Step"; the content renamed one of them "Bat Form". A store
// from before the rename carries the shared level over once, at start-up; in a store begun after
// it, the first upgrade of Shadow Step fixes Bat Form at the level they parted with, so the new
// name never inherits the old one's upgrades.
class RenamedSkillTest : public ::testing::Test {
protected:
    // Links the two records in both directions: formerName lets Bat Form look up the old name's
    // level in CarryOverFormerLevel, and AddSuccessor lets an upgrade of Shadow Step fix Bat
    // Form's level.
    RenamedSkillTest() {
        SkillDataSO::Authored renamed = Skill("Bat Form", 5, 1);
        renamed.formerName = "Shadow Step";
        _batForm = std::make_unique<SkillDataSO>(renamed);
        _shadowStep.AddSuccessor(*_batForm);
    }
    // Reads the store directly and not a record's memory, so it shows what would survive a
    // restart; -1 means nothing is stored under that name.
    int Stored(const std::string& name) { return _engine->Store().LoadInt(progress::Keys::SkillLevel + name, -1); }

    testing_support::TestEngine _engine;
    progress::SavedProgress _progress{_engine.engine()};
    SkillDataSO _shadowStep{Skill("Shadow Step", 5, 1)};
    std::unique_ptr<SkillDataSO> _batForm;
};

TEST_F(RenamedSkillTest, AStoreFromBeforeTheRenameCarriesTheSharedLevelOverOnce) {
    _progress.SetSkillLevel("Shadow Step", 5);
    _batForm->CarryOverFormerLevel(_progress);
    EXPECT_EQ(Stored("Bat Form"), 5);
    // The two levels now differ, so a second carry-over that copied again would leave Bat Form at
    // 7 instead of 5.
    _progress.SetSkillLevel("Shadow Step", 7);  // raised for the Ninja alone from now on
    _batForm->CarryOverFormerLevel(_progress);
    _batForm->Load(_progress);
    EXPECT_EQ(_batForm->Level(), 5);
}

TEST_F(RenamedSkillTest, AStoreBegunAfterTheRenameKeepsTheNamesApart) {
    _batForm->CarryOverFormerLevel(_progress);  // nothing stored under either name
    EXPECT_EQ(Stored("Bat Form"), -1);
    _shadowStep.Load(_progress);
    _shadowStep.AddLevel(_progress);
    EXPECT_EQ(Stored("Shadow Step"), 2);
    // The upgrade took Shadow Step from 1 to 2, and Bat Form received the level from before it.
    EXPECT_EQ(Stored("Bat Form"), 1) << "parted at level 1";
    _shadowStep.AddLevel(_progress);
    // Shadow Step now stands at 3, but Bat Form already has a stored level, so this call must
    // leave it at 1.
    _batForm->CarryOverFormerLevel(_progress);  // a later start
    _batForm->Load(_progress);
    EXPECT_EQ(_batForm->Level(), 1);
}

}  // namespace
}  // namespace battle
