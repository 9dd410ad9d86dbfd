// The character record against the saved progress it is handed: loading with defaults,
// experience and levels, skill charges, stat upgrades and battle bonuses, and what reaches the
// data folder. No engine runs here: the record reaches its progress only through its caller.
#include "battle/CharacterDataSO.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/Members.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "platform/StoreTestSupport.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"

namespace battle {
namespace {

// Base health 10 (+2 per level), damage 3, armor 1, 10 experience per level step.
CharacterDataSO::Authored Hero(int skillChargesPerLevel = 1) {
    CharacterDataSO::Authored hero;
    hero.name = "Hero";
    hero.health = 10;
    hero.healthStep = 2;
    hero.damage = 3;
    hero.armor = 1;
    hero.experienceStep = 10;
    hero.skillChargesPerLevel = skillChargesPerLevel;
    hero.iconSprite = "emoji:🧙";
    return hero;
}

class CharacterDataTest : public ::testing::Test {
protected:
    platform::SaveStore& Store() { return _store; }
    int Stored(const std::string& prefix, const std::string& name = "Hero") {
        return Store().LoadInt(prefix + name, -999);
    }
    bool HasStored(const std::string& prefix, const std::string& name = "Hero") {
        return Store().LoadRaw(prefix + name).has_value();
    }
    // The text of a save-store file, read as any other program would read it.
    std::string FileText(const std::string& identifier) { return storetest::ReadFile(_data.Path() / identifier); }

    storetest::TempFolder _data, _prefsFolder;
    platform::SaveStore _store{_data.Path()};
    platform::PreferenceStore _prefs{_prefsFolder.Path()};
    progress::SavedProgress _progress{_store, _prefs};
};

TEST_F(CharacterDataTest, NewCharacterLoadsAuthoredStartValues) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    EXPECT_EQ(hero.Level(), 1);
    EXPECT_EQ(hero.Experience(), 0);
    EXPECT_EQ(hero.TotalHealth(), 12);  // base 10 + level 1 x step 2
    EXPECT_EQ(hero.CurrentDamage(), 3);
    EXPECT_EQ(hero.CurrentArmor(), 1);
    EXPECT_FALSE(HasStored(progress::Keys::CharacterLevel)) << "loading writes nothing";
}

TEST_F(CharacterDataTest, MissingHealthDefaultsFromTheLevelJustLoaded) {
    Store().SaveInt(progress::Keys::CharacterLevel + "Hero", 4);
    Store().SaveInt(progress::Keys::CharacterExperience + "Hero", 7);
    Store().SaveInt(progress::Keys::CharacterDamage + "Hero", 9);
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    EXPECT_EQ(hero.Level(), 4);
    EXPECT_EQ(hero.Experience(), 7);
    EXPECT_EQ(hero.TotalHealth(), 18);  // 10 + 4 x 2
    EXPECT_EQ(hero.CurrentDamage(), 9);
    EXPECT_EQ(hero.CurrentArmor(), 1);
}

struct ExperienceCase {
    const char* name;
    int startLevel;
    int startExperience;
    int gain;
    int level;
    int experience;
};
void PrintTo(const ExperienceCase& c, std::ostream* os) { *os << c.name; }

class AddExperienceTest : public CharacterDataTest, public ::testing::WithParamInterface<ExperienceCase> {};

TEST_P(AddExperienceTest, GainsAtMostOneLevelAndSaves) {
    const ExperienceCase& c = GetParam();
    Store().SaveInt(progress::Keys::CharacterLevel + "Hero", c.startLevel);
    Store().SaveInt(progress::Keys::CharacterExperience + "Hero", c.startExperience);
    CharacterDataSO hero(Hero());
    hero.Load(_progress);

    hero.AddExperience(c.gain, _progress);

    EXPECT_EQ(hero.Level(), c.level);
    EXPECT_EQ(hero.Experience(), c.experience);
    EXPECT_EQ(Stored(progress::Keys::CharacterLevel), c.level);
    EXPECT_EQ(Stored(progress::Keys::CharacterExperience), c.experience);
    EXPECT_EQ(Stored(progress::Keys::TotalSkillCharges, "Hero"), c.level > c.startLevel ? 1 : -999);
}

INSTANTIATE_TEST_SUITE_P(Table, AddExperienceTest,
                         ::testing::Values(ExperienceCase{"BelowThreshold", 1, 0, 9, 1, 9},
                                           ExperienceCase{"ExactlyAtThreshold", 1, 0, 10, 2, 0},
                                           ExperienceCase{"PastTwoThresholdsStopsAtOne", 1, 0, 35, 2, 25},
                                           ExperienceCase{"ThresholdGrowsWithLevel", 2, 15, 5, 3, 0},
                                           ExperienceCase{"HugeGainStillOneLevel", 3, 0, 100, 4, 70},
                                           ExperienceCase{"NothingGainedStillSaves", 1, 4, 0, 1, 4}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CharacterDataTest, RestOfALargeGainLevelsUpOnTheNextCall) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    hero.AddExperience(35, _progress);
    ASSERT_EQ(hero.Level(), 2);
    ASSERT_EQ(hero.Experience(), 25);

    hero.AddExperience(0, _progress);  // 25 reaches the level-2 threshold of 20

    EXPECT_EQ(hero.Level(), 3);
    EXPECT_EQ(hero.Experience(), 5);
    EXPECT_EQ(Stored(progress::Keys::TotalSkillCharges), 2);
}

TEST_F(CharacterDataTest, HigherMaximumHealthReachesTheRecordOnlyAtTheNextLoad) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    hero.AddExperience(10, _progress);
    ASSERT_EQ(hero.Level(), 2);

    EXPECT_EQ(hero.TotalHealth(), 12);
    EXPECT_EQ(Stored(progress::Keys::CharacterHealth), 14);

    hero.Load(_progress);
    EXPECT_EQ(hero.TotalHealth(), 14);
}

TEST_F(CharacterDataTest, EachLevelAddsItsChargesToTheStoredOnes) {
    CharacterDataSO hero(Hero(2));
    hero.Load(_progress);
    hero.AddLevel(_progress);
    EXPECT_EQ(Stored(progress::Keys::TotalSkillCharges), 2) << "charges never read before start from 0";
    hero.AddLevel(_progress);
    EXPECT_EQ(Stored(progress::Keys::TotalSkillCharges), 4);

    Store().SaveInt(progress::Keys::TotalSkillCharges + "Hero", 1);  // some were spent in the inventory
    hero.AddLevel(_progress);
    EXPECT_EQ(Stored(progress::Keys::TotalSkillCharges), 3);
}

TEST_F(CharacterDataTest, AddLevelLeavesSavingTheLevelToItsCaller) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    hero.AddLevel(_progress);
    EXPECT_EQ(hero.Level(), 2);
    EXPECT_FALSE(HasStored(progress::Keys::CharacterLevel));
    EXPECT_FALSE(HasStored(progress::Keys::CharacterHealth));
}

// Each level owes one stat choice until an upgrade is chosen, and the level, its charges, the owed
// choice and the experience reach the store together, at the end of the gain.
TEST_F(CharacterDataTest, ALevelOwesAStatChoiceUntilAnUpgradeSettlesIt) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    std::vector<std::string> written;
    Store().SetWriteObserver([&](std::string_view id, std::string_view) {
        written.emplace_back(id);
        // Every value of the gain is made while the journal holds the whole gain: a stop
        // between two of them is finished at the next start.
        EXPECT_TRUE(std::filesystem::exists(_data.Path() / "..journal")) << id;
    });
    hero.AddExperience(10, _progress);
    Store().SetWriteObserver({});
    EXPECT_EQ(hero.StatChoicesOwed(_progress), 1);
    EXPECT_EQ(Stored("StatChoicesOwed_"), 1);
    EXPECT_EQ(Stored(progress::Keys::CharacterLevel), 2);
    EXPECT_EQ(Stored(progress::Keys::TotalSkillCharges), 1);
    // Charges, owed choice, level, experience, and health, armor and damage saved for the first time.
    EXPECT_EQ(written.size(), 7u);
    hero.AddExperience(20, _progress);
    EXPECT_EQ(hero.StatChoicesOwed(_progress), 2);
    hero.AddStatsArmor(_progress);
    EXPECT_EQ(hero.StatChoicesOwed(_progress), 1);
    hero.AddStatsDamage(_progress);
    hero.AddStatsDamage(_progress);  // one more than owed: no choice owed goes below none
    EXPECT_EQ(hero.StatChoicesOwed(_progress), 0);
    EXPECT_EQ(Stored(progress::Keys::CharacterDamage), 5);
}

TEST_F(CharacterDataTest, UpgradesStartFromTheAuthoredStatsWhenNeverSaved) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    hero.AddStatsArmor(_progress);
    EXPECT_EQ(hero.CurrentArmor(), 2);
    EXPECT_EQ(Stored(progress::Keys::CharacterArmor), 2);
    hero.AddStatsDamage(_progress);
    EXPECT_EQ(hero.CurrentDamage(), 4);
    EXPECT_EQ(Stored(progress::Keys::CharacterDamage), 4);
    EXPECT_EQ(Stored(progress::Keys::CharacterArmor), 2) << "each upgrade saves the whole record";
}

TEST_F(CharacterDataTest, SaveWritesTheHealthThatFollowsFromTheLevel) {
    Store().SaveInt(progress::Keys::CharacterLevel + "Hero", 3);
    Store().SaveInt(progress::Keys::CharacterHealth + "Hero", 50);
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    ASSERT_EQ(hero.TotalHealth(), 50);

    hero.Save(_progress);

    EXPECT_EQ(Stored(progress::Keys::CharacterHealth), 16);  // 10 + 3 x 2, not the 50 held in memory
    EXPECT_EQ(hero.TotalHealth(), 50);
}

TEST_F(CharacterDataTest, BonusesCountEverywhereButAreNeverSaved) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    hero.AddBonusDamage();
    hero.AddBonusDamage();
    hero.AddBonusLives();
    EXPECT_EQ(hero.CurrentDamage(), 5);
    EXPECT_EQ(hero.TotalHealth(), 13);
    EXPECT_FALSE(HasStored(progress::Keys::CharacterDamage));
    EXPECT_FALSE(HasStored(progress::Keys::CharacterHealth));

    hero.AddStatsDamage(_progress);
    EXPECT_EQ(Stored(progress::Keys::CharacterDamage), 4) << "the stored damage carries upgrades only";
    EXPECT_EQ(Stored(progress::Keys::CharacterHealth), 12);
    EXPECT_EQ(hero.CurrentDamage(), 6);

    hero.Load(_progress);  // a new card of the character in another scene
    EXPECT_EQ(hero.CurrentDamage(), 6);
    EXPECT_EQ(hero.TotalHealth(), 13);
}

TEST_F(CharacterDataTest, ProgressIsVisibleAsFilesNamedAfterTheCharacter) {
    CharacterDataSO::Authored authored = Hero();
    authored.name = "Dragon Rider";
    CharacterDataSO rider(std::move(authored));
    rider.Load(_progress);
    rider.AddExperience(12, _progress);
    rider.AddStatsArmor(_progress);

    EXPECT_EQ(FileText("character_level_Dragon Rider"), "2");
    EXPECT_EQ(FileText("character_experience_Dragon Rider"), "2");
    EXPECT_EQ(FileText("character_health_Dragon Rider"), "14");
    EXPECT_EQ(FileText("character_armor_Dragon Rider"), "2");
    EXPECT_EQ(FileText("character_damage_Dragon Rider"), "3");
    EXPECT_EQ(FileText("TotalSkillCharges_Dragon Rider"), "1");
}

TEST_F(CharacterDataTest, MembersShowTheBonusInTotalHealthOnly) {
    CharacterDataSO hero(Hero());
    hero.Load(_progress);
    hero.AddBonusLives();
    platform::Members members;
    hero.DescribeMembers(members);
    EXPECT_EQ(*members.Find("_totalHealth"), 12) << "the stored maximum";
    EXPECT_EQ(*members.Find("_bonusHealth"), 1);
    EXPECT_EQ(*members.Find("TotalHealth"), 13) << "with the bonus";
    EXPECT_EQ(platform::MemberValue(&hero), "Hero") << "a reference to the record prints its name";
}

// Stored and authored numbers at the ends of their ranges: the sums and products of the record
// stay at the int limit instead of wrapping, and what is saved reads back.
TEST_F(CharacterDataTest, NumbersAtTheEndsOfTheirRangesNeitherWrapNorBreakTheSave) {
    CharacterDataSO::Authored giant = Hero();
    giant.health = 1'000'000;
    giant.healthStep = 1'000'000;
    giant.experienceStep = 1'000'000;
    Store().SaveInt(progress::Keys::CharacterLevel + "Hero", progress::SavedProgress::MaxCharacterLevel);
    Store().SaveInt(progress::Keys::CharacterExperience + "Hero", progress::SavedProgress::MaxStat);
    Store().SaveInt(progress::Keys::CharacterDamage + "Hero", progress::SavedProgress::MaxStat);
    CharacterDataSO hero(giant);
    hero.Load(_progress);
    EXPECT_EQ(hero.TotalHealth(), INT_MAX);  // 1e6 + 1e6 x 1e6, held at the limit
    for (int i = 0; i < 3; ++i) hero.AddBonusDamage();
    EXPECT_EQ(hero.CurrentDamage(), progress::SavedProgress::MaxStat + 3);
    // 1e9 + INT_MAX held at INT_MAX reaches the step 1e6 x 1e6 (also held there): one level up.
    hero.AddExperience(INT_MAX, _progress);
    EXPECT_EQ(hero.Experience(), 0);
    EXPECT_EQ(Stored(progress::Keys::CharacterHealth), progress::SavedProgress::MaxStat);
    EXPECT_EQ(Stored(progress::Keys::CharacterExperience), 0);
    EXPECT_EQ(Stored(progress::Keys::CharacterLevel), progress::SavedProgress::MaxCharacterLevel);

    CharacterDataSO again(giant);
    again.Load(_progress);  // every saved value is inside its range: nothing reads as a default
    EXPECT_EQ(again.Level(), progress::SavedProgress::MaxCharacterLevel);
}

}  // namespace

}  // namespace battle
