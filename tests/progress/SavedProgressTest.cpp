/*
 * Checks how progress is written to and read from its two stores: owed level-ups and the reward
 * counter live in the preference store, the other values tested here in the save store, one file
 * per identifier. Setters bring a number into its range before storing it; getters check the range
 * again and fall back to a default. To reach that second check, tests put raw values into the
 * stores directly, past the setters. Results are then compared through the getters, the stores or
 * the files on disk, since identifiers and file contents have to stay as players' devices hold
 * them.
 */
#include "progress/SavedProgress.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "tests/platform/StoreTestSupport.h"

namespace progress {
namespace {

using storetest::ReadFile;
using storetest::TempFolder;

// GoogleTest makes a new fixture for each test, so every TEST_F starts with its own folders and
// empty stores.
struct SavedProgressTest : ::testing::Test {
    // Members are built in the order they are declared and destroyed in reverse. The folders have
    // to come before the stores that use their paths, and the stores before the progress built
    // from them.
    TempFolder data, prefsFolder;
    platform::SaveStore store{data.Path()};
    platform::PreferenceStore prefs{prefsFolder.Path()};
    SavedProgress progress{store, prefs};
};

// What a fresh install reads: no file exists yet.
TEST_F(SavedProgressTest, AFreshInstallReadsTheDefaults) {
    EXPECT_TRUE(progress.SoundOn());
    EXPECT_TRUE(progress.MusicOn());
    EXPECT_TRUE(progress.VibrationOn());
    EXPECT_EQ(progress.TotalLevel(), 0);
    EXPECT_EQ(progress.CurrentLevel(), 0);
    EXPECT_EQ(progress.LevelStars(4), 0);
    // Written as a number and not as the class's constant, so a changed starting amount fails
    // here.
    EXPECT_EQ(progress.Coins(), 10);
    EXPECT_TRUE(progress.DeckIsEmpty());
    EXPECT_EQ(progress.InventoryCard(8), "");
    EXPECT_FALSE(progress.FirstInventoryOpen());
    EXPECT_FALSE(progress.DeckSlotBought(250));
    EXPECT_TRUE(progress.PendingCollectionCards().empty());
    EXPECT_EQ(progress.CharacterLevel("Knight"), 1);
    EXPECT_EQ(progress.CharacterExperience("Knight"), 0);
    // Health, armor and damage have no default of their own: the caller passes the character's
    // base value and gets it back while nothing is stored.
    EXPECT_EQ(progress.CharacterHealth("Knight", 17), 17);
    EXPECT_EQ(progress.CharacterArmor("Knight", 2), 2);
    EXPECT_EQ(progress.CharacterDamage("Knight", 5), 5);
    EXPECT_EQ(progress.SkillCharges("Knight"), 0);
    EXPECT_FALSE(progress.LevelUpOwed("Knight"));
    EXPECT_EQ(progress.SkillLevel("Fury"), 1);
    // The collection card's number and percentage and the tutorial step likewise return the
    // caller's start value.
    EXPECT_EQ(progress.CollectionCardNumber(3), 3);
    EXPECT_FLOAT_EQ(progress.CollectionCardPercentage(25), 25);
    EXPECT_EQ(progress.TutorialStep(2), 2);
    EXPECT_FALSE(progress.TutorialDopStepCompleted(0));
    EXPECT_EQ(progress.RewardCounter(), 0);
    // Reading must not write the defaults back. A stored default would count as a real value from
    // then on, and a later change of the start values would not reach that player.
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

// Each write lands under the identifier players' devices already hold, in compact JSON.
struct StoredCase {
    // Also the file's name in the data folder. The spelling is part of the saved format,
    // current_leve_ included: a corrected one would no longer find the value already stored.
    const char* identifier;
    std::function<void(SavedProgress&)> write;
    // The file's exact text. The pending cards are a JSON list kept inside a JSON string, so the
    // quotes around each name appear escaped in the file.
    const char* json;
};

TEST_F(SavedProgressTest, WritesLandUnderTheirIdentifiers) {
    // An empty inventory card is written as an empty string and does not remove its file. Elf
    // Archer shows that a space in a name goes into the identifier unchanged.
    const StoredCase cases[] = {
        {"SettingsSound_", [](SavedProgress& p) { p.SetSoundOn(false); }, "false"},
        {"SettingsMusic_", [](SavedProgress& p) { p.SetMusicOn(false); }, "false"},
        {"SettingsVibro_", [](SavedProgress& p) { p.SetVibrationOn(false); }, "false"},
        {"total_level_", [](SavedProgress& p) { p.SetTotalLevel(12); }, "12"},
        {"current_leve_", [](SavedProgress& p) { p.SetCurrentLevel(3); }, "3"},
        {"level_stars_12", [](SavedProgress& p) { p.SetLevelStars(12, 2); }, "2"},
        {"total_coins_", [](SavedProgress& p) { p.SetCoins(59); }, "59"},
        {"deckCard_2", [](SavedProgress& p) { p.SetDeckCard(2, "Elf Archer"); }, "\"Elf Archer\""},
        {"inventoryCard_8", [](SavedProgress& p) { p.SetInventoryCard(8, ""); }, "\"\""},
        {"firstInventoryOpen_", [](SavedProgress& p) { p.SetFirstInventoryOpen(true); }, "true"},
        {"inventorySlotLock_250", [](SavedProgress& p) { p.SetDeckSlotBought(250, true); }, "true"},
        {"CollectionPendingCards_", [](SavedProgress& p) { p.SetPendingCollectionCards({"Mage", "Orc"}); },
         "\"[\\\"Mage\\\",\\\"Orc\\\"]\""},
        {"character_level_Elf Archer", [](SavedProgress& p) { p.SetCharacterLevel("Elf Archer", 4); }, "4"},
        {"character_experience_Knight", [](SavedProgress& p) { p.SetCharacterExperience("Knight", 3); }, "3"},
        {"character_health_Knight", [](SavedProgress& p) { p.SetCharacterHealth("Knight", 21); }, "21"},
        {"character_armor_Knight", [](SavedProgress& p) { p.SetCharacterArmor("Knight", 3); }, "3"},
        {"character_damage_Knight", [](SavedProgress& p) { p.SetCharacterDamage("Knight", 6); }, "6"},
        {"TotalSkillCharges_Knight", [](SavedProgress& p) { p.SetSkillCharges("Knight", 2); }, "2"},
        {"StatChoicesOwed_Knight", [](SavedProgress& p) { p.SetStatChoicesOwed("Knight", 2); }, "2"},
        {"BoughtSkillCharges_Knight", [](SavedProgress& p) { p.SetBoughtSkillCharges("Knight", 3); }, "3"},
        {"skill_level_Fury", [](SavedProgress& p) { p.SetSkillLevel("Fury", 2); }, "2"},
        {"skill_chance_Fury", [](SavedProgress& p) { p.SetSkillChance("Fury", 30); }, "30"},
        {"CollectionCardNumber_", [](SavedProgress& p) { p.SetCollectionCardNumber(1); }, "1"},
        {"CollectionCardPercentage_", [](SavedProgress& p) { p.SetCollectionCardPercentage(33.5f); }, "33.5"},
        {"TutorialStepNumber_", [](SavedProgress& p) { p.SetTutorialStep(4); }, "4"},
        {"TutorialDopStepCompleted_0", [](SavedProgress& p) { p.SetTutorialDopStepCompleted(0, true); }, "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        c.write(progress);
        // Read right after the setter: outside a group, a write has to reach the disk before the
        // call returns.
        EXPECT_EQ(ReadFile(data.Path() / c.identifier), c.json);
    }
}

TEST_F(SavedProgressTest, ValuesReadBackAsWritten) {
    progress.SetDeckCard(1, "Mage");
    progress.SetPendingCollectionCards({"Orc", "Elf"});
    progress.SetCharacterHealth("Knight", 21);
    progress.SetLevelStars(3, 3);
    EXPECT_EQ(progress.DeckCard(1), "Mage");
    // One card in slot 1 is enough, though the slots beside it were never written.
    EXPECT_FALSE(progress.DeckIsEmpty());
    EXPECT_EQ(progress.PendingCollectionCards(), (std::vector<std::string>{"Orc", "Elf"}));
    // The fallback 17 differs from the stored 21, so the result shows which of the two was used.
    EXPECT_EQ(progress.CharacterHealth("Knight", 17), 21);
    EXPECT_EQ(progress.LevelStars(3), 3);
    // Stars are kept per level, so writing level 3 must leave level 2 at its default.
    EXPECT_EQ(progress.LevelStars(2), 0);
}

// A character's save writes only what changed: the values it holds already stay untouched.
TEST_F(SavedProgressTest, ACharactersValuesAreWrittenOnlyWhenTheyChange) {
    std::vector<std::string> written;
    // The identifier is copied into a string, because a string_view does not own the text it
    // points to.
    store.SetWriteObserver([&written](std::string_view id, std::string_view) { written.emplace_back(id); });
    // Only the experience varies between calls; the other four values are the same each time.
    auto saveAll = [this](int experience) {
        progress.SetCharacterLevel("Knight", 2);
        progress.SetCharacterExperience("Knight", experience);
        progress.SetCharacterHealth("Knight", 30);
        progress.SetCharacterArmor("Knight", 4);
        progress.SetCharacterDamage("Knight", 6);
    };
    saveAll(1);
    // Nothing is stored yet, so all five values count as changed.
    EXPECT_EQ(written.size(), 5u);
    written.clear();
    saveAll(2);
    // Experience goes from 1 to 2 while the other four already hold their values, so a single
    // write is left.
    EXPECT_EQ(written, std::vector<std::string>{"character_experience_Knight"});
    EXPECT_EQ(progress.CharacterExperience("Knight"), 2);
    EXPECT_EQ(progress.CharacterHealth("Knight", 17), 30);
}

// A level-up still owed is progress: a reset of progress clears it with the save store (for
// every character), while the preference store's other entries, the reward counter and the
// consent answer, stay.
TEST_F(SavedProgressTest, AResetClearsTheOwedLevelUpsAndKeepsTheRestOfThePreferenceStore) {
    // Two characters, one with a space in the name, so the reset cannot pass by clearing one known
    // entry.
    progress.SetLevelUpOwed("Knight", true);
    progress.SetLevelUpOwed("Sir Ninja", true);
    progress.SetRewardCounter(150);
    prefs.SetInt("ConsentDecision", 1);
    progress.SetCoins(59);
    progress.DeleteAll();
    EXPECT_EQ(progress.Coins(), 10);
    EXPECT_FALSE(progress.LevelUpOwed("Knight"));
    EXPECT_FALSE(progress.LevelUpOwed("Sir Ninja"));
    // The getter returns false for a missing entry and for a stored 0 alike. Find tells them
    // apart: the entry itself has to be gone.
    EXPECT_EQ(prefs.Find("character_need_lvlup_Knight"), std::nullopt);
    EXPECT_EQ(prefs.Find("character_need_lvlup_Sir Ninja"), std::nullopt);
    EXPECT_EQ(progress.RewardCounter(), 150);
    // Also read under its raw key, which shows that the entry stayed where it was and was not
    // written anew elsewhere.
    EXPECT_EQ(prefs.GetInt("CC", 0), 150);
    EXPECT_EQ(prefs.GetInt("ConsentDecision", 0), 1);
}

// A group spans both stores: the preference store joins the save store's groups as soon as a
// SavedProgress is made from the two.
TEST_F(SavedProgressTest, AGroupHoldsTheWritesOfBothStoresUntilItEnds) {
    {
        // The group lasts as long as this object, so it needs a name: an unnamed result would be
        // destroyed at the end of the statement and the writes below would go straight to disk.
        auto batch = progress.Batch();
        progress.SetCharacterLevel("Knight", 2);
        progress.SetLevelUpOwed("Knight", true);
        progress.SetStatChoicesOwed("Knight", 1);
        // Values held back are already visible to the getters, so code inside a group can read
        // what it has just written.
        EXPECT_TRUE(progress.LevelUpOwed("Knight"));
        EXPECT_EQ(progress.CharacterLevel("Knight"), 2);
        // Both folders have to be empty: a file in either one would mean that part of the group
        // could be stored without the rest.
        EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
        EXPECT_TRUE(std::filesystem::is_empty(prefsFolder.Path()));
    }
    EXPECT_EQ(ReadFile(data.Path() / "character_level_Knight"), "2");
    EXPECT_EQ(ReadFile(data.Path() / "StatChoicesOwed_Knight"), "1");
    // An owed level-up is stored as the number 1, since this store's entry is a whole number.
    EXPECT_EQ(prefs.GetInt("character_need_lvlup_Knight", 0), 1);
}

// The automation runner's view of the raw store names the files the values are written to.
TEST_F(SavedProgressTest, TheRunnersIdentifiersAreTheOnesTheValuesAreWrittenUnder) {
    progress.SetDeckCard(2, "Mage");
    EXPECT_EQ(SavedProgress::DeckCardIdentifier(2), "deckCard_2");
    // Reads through the returned identifier with an empty fallback, so an identifier that differs
    // from the one written to would give "" and fail.
    EXPECT_EQ(store.LoadString(SavedProgress::DeckCardIdentifier(2), ""), "Mage");
    progress.SetInventoryCard(7, "Ninja");
    EXPECT_EQ(SavedProgress::InventoryCardIdentifier(7), "inventoryCard_7");
    EXPECT_EQ(store.LoadString(SavedProgress::InventoryCardIdentifier(7), ""), "Ninja");
    progress.SetDeckSlotBought(250, true);
    EXPECT_EQ(SavedProgress::DeckSlotBoughtIdentifier(250), "inventorySlotLock_250");
    EXPECT_TRUE(store.LoadBool(SavedProgress::DeckSlotBoughtIdentifier(250), false));
    progress.SetSkillCharges("Dragon Rider", 2);
    EXPECT_EQ(SavedProgress::SkillChargesIdentifier("Dragon Rider"), "TotalSkillCharges_Dragon Rider");
    EXPECT_EQ(store.LoadInt(SavedProgress::SkillChargesIdentifier("Dragon Rider"), 0), 2);
}

// Content names end the identifiers of a character's or a skill's progress.
TEST(SavedProgressNames, ANameIsStorableWhenTheSaveStoreAcceptsItsIdentifiers) {
    // A single dot is allowed but two in a row are refused wherever they stand, as are both kinds
    // of slash and a control character such as a tab. The double dot also keeps names apart from
    // the ..bad files in which unreadable values are put aside.
    const std::pair<const char*, bool> cases[] = {
        {"Knight", true}, {"Dragon Rider", true}, {"Elf.Archer", true}, {"a/b", false},
        {"a\\b", false},  {"..", false},          {"x..y", false},      {"tab\there", false},
    };
    for (const auto& [name, storable] : cases) EXPECT_EQ(SavedProgress::IsStorableName(name), storable) << name;
}

TEST_F(SavedProgressTest, APendingListThatIsNotAListReadsAsEmpty) {
    // The stored text is a valid JSON string, so the store itself can load it; it fails only when
    // its content is read as a list.
    store.SaveString("CollectionPendingCards_", "not a list");
    platform::LogCapture log;
    EXPECT_TRUE(progress.PendingCollectionCards().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
    // The rejected value is kept aside unchanged, quotes included, so it is not lost when the list
    // reads as empty.
    EXPECT_EQ(ReadFile(data.Path() / "CollectionPendingCards_..bad"), "\"not a list\"");
}

// A stored number the game cannot use reads as the default, with one error line naming its
// identifier; the file is kept aside. The ends of each range still read as they are.
struct RangeCase {
    std::string id;
    std::string stored;
    // Calls the getter with the fallback it needs. An out-of-range value has to give that getter's
    // default.
    std::function<int(const SavedProgress&)> read;
    int expected;
};

TEST_F(SavedProgressTest, StoredNumbersOutsideTheirRangeReadAsTheDefault) {
    const auto coins = [](const SavedProgress& p) { return p.Coins(); };
    const auto level = [](const SavedProgress& p) { return p.CharacterLevel("Knight"); };
    const auto health = [](const SavedProgress& p) { return p.CharacterHealth("Knight", 17); };
    const auto stars = [](const SavedProgress& p) { return p.LevelStars(4); };
    const auto total = [](const SavedProgress& p) { return p.TotalLevel(); };
    const auto skill = [](const SavedProgress& p) { return p.SkillLevel("Fireball"); };
    // Values just inside and just outside a limit stand side by side: 1000000000 coins read as
    // they are, 1000000001 read as the starting 10; 3 stars stay, 4 become 0. Skill levels may be
    // negative, so -10 is kept and only the far lower value falls back to 1.
    const std::vector<RangeCase> cases = {
        {"total_coins_", "-5", coins, 10},
        {"total_coins_", "2147483647", coins, 10},
        {"total_coins_", "1000000001", coins, 10},
        {"total_coins_", "1000000000", coins, 1000000000},
        {"total_coins_", "0", coins, 0},
        {"character_level_Knight", "0", level, 1},
        {"character_level_Knight", "-2147483648", level, 1},
        {"character_level_Knight", "1000000", level, 1000000},
        {"character_health_Knight", "-5", health, 17},
        {"character_health_Knight", "2147483647", health, 17},
        {"level_stars_4", "4", stars, 0},
        {"level_stars_4", "3", stars, 3},
        {"total_level_", "2147483647", total, 0},
        {"total_level_", "-1", total, 0},
        {"StatChoicesOwed_Knight", "-1", [](const SavedProgress& p) { return p.StatChoicesOwed("Knight"); }, 0},
        {"BoughtSkillCharges_Knight", "-3", [](const SavedProgress& p) { return p.BoughtSkillCharges("Knight"); }, 0},
        {"BoughtSkillCharges_Knight", "4", [](const SavedProgress& p) { return p.BoughtSkillCharges("Knight"); }, 4},
        {"skill_level_Fireball", "-10", skill, -10},  // never fires: a level the game can use
        {"skill_level_Fireball", "-2147483648", skill, 1},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.id + " = " + c.stored);
        // A new capture for each case, so the count below holds only that case's errors.
        platform::LogCapture log;
        // Stored raw, because a setter would bring the number into its range first and the
        // getter's check would not be reached.
        ASSERT_TRUE(store.SaveRaw(c.id, c.stored));
        EXPECT_EQ(c.read(progress), c.expected);
        // Derived from the text: 10 expected for a stored 1000000001 differs, so one error is due;
        // 1000000000 matches, so none is. A new case therefore has to write its number in plain
        // decimal form, and an outside value must not equal its default.
        const bool outside = std::to_string(c.expected) != c.stored;
        ASSERT_EQ(log.Errors().size(), outside ? 1u : 0u);
        if (outside) {
            EXPECT_NE(log.Errors()[0].find("\"" + c.id + "\""), std::string::npos) << log.Errors()[0];
            EXPECT_EQ(ReadFile(data.Path() / (c.id + "..bad")), c.stored);
        }
        // Several cases share an identifier, so each one has to leave the store empty for the
        // next.
        store.DeleteAll();
    }
}

TEST_F(SavedProgressTest, APercentageOutsideZeroToAHundredReadsAsTheConfiguredStart) {
    // Just below the range, just above it, and a number far too large in exponent form, which is
    // still valid JSON.
    for (const char* stored : {"-1", "100.5", "1e30"}) {
        SCOPED_TRACE(stored);
        platform::LogCapture log;
        ASSERT_TRUE(store.SaveRaw("CollectionCardPercentage_", stored));
        EXPECT_EQ(progress.CollectionCardPercentage(5), 5);
        EXPECT_EQ(log.Errors().size(), 1u);
        store.DeleteAll();
    }
}

TEST_F(SavedProgressTest, PreferenceNumbersOutsideTheirRangeReadAsTheDefault) {
    platform::LogCapture log;
    // Set on the store directly, since SetRewardCounter would bring the number into its range.
    prefs.SetInt("CC", -5);
    // The entry stands for yes or no, so 7 is out of range and reads as not owed, although it is
    // not zero.
    prefs.SetInt("character_need_lvlup_Knight", 7);
    EXPECT_EQ(progress.RewardCounter(), 0);
    EXPECT_FALSE(progress.LevelUpOwed("Knight"));
    ASSERT_EQ(log.Errors().size(), 2u);
    // The counter is read first, so its error is the first of the two.
    EXPECT_NE(log.Errors()[0].find("\"CC\""), std::string::npos);
}

// What the game computes beyond a range is saved at its nearest end, so that it reads back.
TEST_F(SavedProgressTest, ValuesWrittenOutsideTheirRangeAreSavedAtTheNearestEnd) {
    // The nearest end is 1000000000 for the coins, 0 for a health of -3, 3 for 9 stars and 100 for
    // 250 percent. Stored as they came, these values would be refused on the next read and
    // replaced by defaults, so a very rich player would fall back to 10 coins.
    progress.SetCoins(INT_MAX);
    progress.SetCharacterHealth("Knight", -3);
    progress.SetLevelStars(1, 9);
    progress.SetRewardCounter(INT_MAX);
    progress.SetCollectionCardPercentage(250);
    EXPECT_EQ(store.LoadRaw("total_coins_"), "1000000000");
    EXPECT_EQ(store.LoadRaw("character_health_Knight"), "0");
    EXPECT_EQ(store.LoadRaw("level_stars_1"), "3");
    // The reward counter shares the upper limit of the coins.
    EXPECT_EQ(progress.RewardCounter(), SavedProgress::MaxCoins);
    EXPECT_EQ(store.LoadRaw("CollectionCardPercentage_"), "100");
}

}  // namespace
}  // namespace progress
