// Write groups across the save store and the preference store: held until the outermost group
// ends, seen by reads meanwhile, made through one journal file, and finished at the next start
// when a stop cut them short.
#include "platform/SaveJournal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveBatch.h"
#include "platform/SaveStore.h"
#include "tests/platform/StoreTestSupport.h"

namespace platform {
namespace {

using storetest::Names;
using storetest::ReadFile;
using storetest::TempFolder;
using storetest::WriteFile;
using storetest::FileSizeLimit;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Joins the two stores to one journal, so that a batch opened on the save store also holds back
// writes to the preferences. The folders are declared before the stores, so they exist when the
// stores are built and go only after them.
struct SaveJournalTest : ::testing::Test {
    SaveJournalTest() {
        prefs.UseJournal(store.Journal());
        // Notes the ids of saved values in the order they are reported. Preference writes do not
        // show up here.
        store.SetWriteObserver([this](std::string_view id, std::string_view) { written.emplace_back(id); });
    }
    // The journal lies in the data folder itself, so a listing of that folder also reveals one
    // left behind.
    fs::path Journal() const { return data.Path() / "..journal"; }

    TempFolder data, prefsFolder;
    SaveStore store{data.Path()};
    PreferenceStore prefs{prefsFolder.Path()};
    std::vector<std::string> written;
};

TEST_F(SaveJournalTest, AGroupsWritesReachTheirFilesTogetherAtItsEndAndReadsSeeThemBefore) {
    {
        // The group lasts until the closing brace, where the batch is destroyed and the held
        // writes are made.
        SaveBatch batch(store);
        store.SaveInt("total_level_", 4);
        store.SaveString("deckCard_0", "Knight");
        prefs.SetInt("character_need_lvlup_Knight", 1);
        store.SaveInt("total_level_", 5);  // a later write of the same value takes its place
        EXPECT_EQ(store.LoadInt("total_level_", 0), 5);
        EXPECT_EQ(store.LoadString("deckCard_0", ""), "Knight");
        // The raw read also sees the held value, in its stored JSON form with the quotes.
        EXPECT_EQ(store.LoadRaw("deckCard_0"), "\"Knight\"");
        EXPECT_EQ(prefs.GetInt("character_need_lvlup_Knight", 0), 1);
        EXPECT_FALSE(fs::exists(data.Path() / "total_level_"));
        EXPECT_FALSE(fs::exists(prefsFolder.Path() / "preferences.json"));
    }
    EXPECT_EQ(ReadFile(data.Path() / "total_level_"), "5");
    EXPECT_EQ(ReadFile(data.Path() / "deckCard_0"), "\"Knight\"");
    EXPECT_EQ(ReadFile(prefsFolder.Path() / "preferences.json"), R"({"character_need_lvlup_Knight":1})");
    // "total_level_" was saved twice but is reported once, in the place of its first write and
    // with the value of its second.
    EXPECT_EQ(written, (std::vector<std::string>{"total_level_", "deckCard_0"}));  // in the order held
    EXPECT_EQ(Names(data.Path()), (std::set<std::string>{"deckCard_0", "total_level_"}));  // no journal left
}

TEST_F(SaveJournalTest, AGroupInsideAnotherJoinsIt) {
    SaveBatch outer(store);
    {
        SaveBatch inner(store);
        store.SaveInt("total_level_", 1);
    }
    store.SaveInt("current_leve_", 1);
    // The end of the inner group wrote nothing, since the outer one is still open.
    EXPECT_TRUE(Names(data.Path()).empty());
    EXPECT_TRUE(store.Journal().IsOpen());
}

// With a folder in the journal's place the journal cannot be written: a group that needs one
// is refused with one error line and none of its writes is made (so nothing tears); a group of
// one write never tries.
TEST_F(SaveJournalTest, OnlyAGroupOfSeveralChangesUsesTheJournal) {
    fs::create_directories(Journal() / "blocked");
    store.SaveInt("total_coins_", 40);
    struct Case {
        const char* what;
        std::function<void()> writes;
        std::size_t errors;
    };
    const Case cases[] = {
        {"one write", [&] { store.SaveInt("total_level_", 2); }, 0},
        {"one change, one value as stored", [&] {
             store.SaveInt("total_coins_", 40);
             store.SaveInt("total_level_", 3);
         }, 0},
        {"two changes", [&] {
             store.SaveInt("total_coins_", 41);
             store.SaveInt("total_level_", 4);
         }, 1},
        {"one value and one preference", [&] {
             store.SaveInt("total_level_", 5);
             prefs.SetInt("CC", 150);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        {
            SaveBatch batch(store);
            c.writes();
        }
        ASSERT_EQ(log.Errors().size(), c.errors);
        if (c.errors) {
            EXPECT_THAT(log.Errors()[0], HasSubstr("cannot write the journal"));
            EXPECT_THAT(log.Errors()[0], HasSubstr("none of the 2 writes"));
        }
    }
    EXPECT_EQ(ReadFile(data.Path() / "total_coins_"), "40");
    EXPECT_EQ(ReadFile(data.Path() / "total_level_"), "3");
    EXPECT_EQ(store.LoadInt("total_level_", 0), 3);  // memory agrees with the disk
    EXPECT_EQ(prefs.GetInt("CC", 0), 0);
    EXPECT_FALSE(fs::exists(prefs.Folder() / "preferences.json"));
}

TEST_F(SaveJournalTest, AnEraseInAGroupIsSeenAtOnceAndMadeWithTheGroup) {
    store.SaveInt("total_coins_", 40);
    store.SaveInt("total_level_", 7);
    int erased = 0;
    store.Erased().Subscribe([&erased] { ++erased; });
    {
        SaveBatch batch(store);
        store.DeleteAll();
        // Subscribers hear of the erase inside the group, before a file has gone.
        EXPECT_EQ(erased, 1);
        EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
        EXPECT_FALSE(store.LoadRaw("total_level_"));
        store.SaveBool("SettingsSound_", true);
        // Reads already treat the value as absent while its file is still on disk.
        EXPECT_TRUE(fs::exists(data.Path() / "total_level_"));
    }
    // The erase is made before the write that followed it in the group, so the new value survives.
    EXPECT_EQ(Names(data.Path()), std::set<std::string>{"SettingsSound_"});
}

// What a stop after the journal was written leaves: the next start makes every write of it.
TEST_F(SaveJournalTest, TheNextStartFinishesAnInterruptedGroup) {
    struct Case {
        const char* what;
        bool erase;
        std::set<std::string> files;
    };
    for (const Case& c : {Case{"writes", false, {"current_leve_", "total_coins_", "total_level_"}},
                          Case{"an erase and writes", true, {"current_leve_", "total_level_"}}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data.Path());
        // The journal does not mention this value: it stays after a group of plain writes and goes
        // when the group starts with an erase.
        WriteFile(data.Path() / "total_coins_", "40");
        WriteFile(data.Path() / "total_level_", "2");  // written before the stop
        // Each value in the journal is the full text of a file, held as a string: "3" for a saved
        // value, and the whole JSON object for the preferences. "total_level_" is listed although
        // it was cut off at 2, so finishing the group overwrites it.
        WriteFile(Journal(), std::string(R"({"erase":)") + (c.erase ? "true" : "false") +
                                 R"(,"data":{"total_level_":"3","current_leve_":"3"},)"
                                 R"("preferences":{"preferences.json":"{\"CC\":150}"}})");
        LogCapture log;
        // New stores on the same folders act as the next start.
        SaveStore again(data.Path());
        PreferenceStore againPrefs(prefsFolder.Path());
        // The preference store has to join before Recover runs, as the journal names its file
        // without a folder.
        againPrefs.UseJournal(again.Journal());
        again.Journal().Recover();
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(Names(data.Path()), c.files);
        EXPECT_EQ(again.LoadInt("total_level_", 0), 3);
        EXPECT_EQ(again.LoadInt("current_leve_", 0), 3);
        EXPECT_EQ(againPrefs.GetInt("CC", 0), 150);
    }
}

TEST_F(SaveJournalTest, AJournalThatCannotBeUsedIsKeptAsideAndNothingOfItIsMade) {
    // In order: text cut short, an array instead of an object, a number for the erase flag, a name
    // that leads out of the folder, a value that is not a string, and a missing preferences part.
    // The last one asks for an erase, so the surviving coins show that not even this was carried
    // out.
    const char* journals[] = {
        R"({"erase":false,"data":{"total_level_":"3")",
        R"([])",
        R"({"erase":0,"data":{},"preferences":{}})",
        R"({"erase":false,"data":{"../total_level_":"3"},"preferences":{}})",
        R"({"erase":false,"data":{"total_level_":3},"preferences":{}})",
        R"({"erase":true,"data":{}})",
    };
    for (const char* text : journals) {
        SCOPED_TRACE(text);
        // Clearing the folder each time also removes the journal set aside in the last turn, so
        // the expected name is the same for every text.
        fs::remove_all(data.Path());
        WriteFile(data.Path() / "total_coins_", "40");
        WriteFile(Journal(), text);
        LogCapture log;
        store.Journal().Recover();
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr("the journal"));
        // The saved value is still there and no value from the journal has appeared beside it.
        EXPECT_EQ(Names(data.Path()), (std::set<std::string>{"..journal..bad", "total_coins_"}));
        EXPECT_EQ(ReadFile(data.Path() / "..journal..bad"), text);
    }
}

// A full disk while a group is made: its journal cannot be written, so none of its writes is
// made and memory goes back with the disk; what keeps values elsewhere is told (Erased). Once
// there is room again the next group saves normally.
TEST_F(SaveJournalTest, AFullDiskRefusesTheWholeGroupAndTheNextGroupSavesOnceThereIsRoom) {
    store.SaveInt("character_level_Knight", 4);
    store.SaveInt("TotalSkillCharges_Knight", 3);
    int erased = 0;
    store.Erased().Subscribe(nullptr, [&erased] { ++erased; });
    {
        // Room for one small value, not for a journal of three.
        FileSizeLimit full(40);
        LogCapture log;
        {
            SaveBatch batch(store);
            store.SaveInt("character_level_Knight", 5);
            store.SaveInt("TotalSkillCharges_Knight", 4);
            prefs.SetInt("character_need_lvlup_Knight", 1);
        }
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr("none of the 3 writes"));
        EXPECT_EQ(erased, 1);
        EXPECT_EQ(store.LoadInt("character_level_Knight", 1), 4);
        EXPECT_EQ(store.LoadInt("TotalSkillCharges_Knight", 0), 3);
        EXPECT_EQ(prefs.GetInt("character_need_lvlup_Knight", 0), 0);
        EXPECT_EQ(ReadFile(data.Path() / "character_level_Knight"), "4");
        EXPECT_EQ(Names(data.Path()), (std::set<std::string>{"character_level_Knight", "TotalSkillCharges_Knight"}));
    }
    LogCapture log;
    {
        SaveBatch batch(store);
        store.SaveInt("character_level_Knight", 5);
        store.SaveInt("TotalSkillCharges_Knight", 4);
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(ReadFile(data.Path() / "character_level_Knight"), "5");
    EXPECT_EQ(ReadFile(data.Path() / "TotalSkillCharges_Knight"), "4");
    EXPECT_FALSE(fs::exists(Journal()));
}

// A group whose journal was written but whose writes did not all reach their files stays in the
// journal: memory holds it, every later write (a single one too) waits for it, and once the file
// can be written the journal is finished first, then the newer write.
TEST_F(SaveJournalTest, AGroupHeldUpInItsJournalIsFinishedBeforeAnythingNewer) {
    store.SaveInt("total_coins_", 1);
    fs::create_directories(data.Path() / "total_level_" / "blocked");
    LogCapture log;
    {
        SaveBatch batch(store);
        store.SaveInt("total_coins_", 2);
        store.SaveInt("total_level_", 5);
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("kept in the journal"));
    EXPECT_TRUE(fs::exists(Journal()));
    EXPECT_EQ(store.LoadInt("total_level_", 0), 5);  // memory follows the journal

    store.SaveInt("total_coins_", 3);  // refused: the older group comes first
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_THAT(log.Errors()[1], HasSubstr("still waiting for room"));
    EXPECT_EQ(store.LoadInt("total_coins_", 0), 2);
    EXPECT_EQ(ReadFile(data.Path() / "total_coins_"), "2");

    fs::remove_all(data.Path() / "total_level_");
    store.SaveInt("total_coins_", 4);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(ReadFile(data.Path() / "total_level_"), "5");
    EXPECT_EQ(ReadFile(data.Path() / "total_coins_"), "4");
    EXPECT_FALSE(fs::exists(Journal()));
}

// A recovery whose writes fail is not reported as done: one error line says so, the journal
// stays for the next start, and the session plays on from the journal's values in memory,
// writing nothing more.
TEST_F(SaveJournalTest, ARecoveryThatCannotWriteSaysSoAndKeepsTheJournal) {
    WriteFile(data.Path() / "deckCard_0", "\"Knight\"");
    const std::string longName(200, 'N');
    const std::string journal =
        R"({"erase":false,"data":{"deckCard_0":"\")" + longName + R"(\"","total_level_":"7"},"preferences":{}})";
    WriteFile(Journal(), journal);
    LogCapture log;
    {
        FileSizeLimit full(100);  // the journal is read; the long value cannot be written
        SaveStore again(data.Path());
        PreferenceStore againPrefs(prefsFolder.Path());
        againPrefs.UseJournal(again.Journal());
        again.Journal().Recover();
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_THAT(log.Errors()[0], HasSubstr("could not finish a save a stop interrupted"));
        EXPECT_THAT(log.Errors()[0], HasSubstr("the journal is kept for the next start"));
        EXPECT_EQ(again.LoadString("deckCard_0", ""), longName);
        EXPECT_EQ(again.LoadInt("total_level_", 0), 7);
        again.SaveInt("total_coins_", 30);  // kept in memory only
        EXPECT_EQ(again.LoadInt("total_coins_", 10), 30);
    }
    EXPECT_EQ(ReadFile(Journal()), journal);
    EXPECT_FALSE(fs::exists(data.Path() / "total_coins_"));
}

}  // namespace
}  // namespace platform
