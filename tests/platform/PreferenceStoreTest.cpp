/*
 * Checks that integer preferences live as one JSON object in a single file and that a bad file,
 * key or write costs as little as possible. The fixture points a store at a folder that does not
 * exist yet and captures the error log. The tests then compare what the store returns, what lies
 * on disk and which error lines were written. A test that changes the file after the store has
 * used it calls Forget before it reads again, or the answer could come from memory. The last test
 * sets a save store beside a preference store and erases only the first.
 */
#include "platform/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/StoreTestSupport.h"

using namespace platform;
using namespace storetest;
using ::testing::HasSubstr;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder root;
    // Members are built in the order they are declared, so root must stay above folder and folder
    // above prefs: each initialiser uses the member before it.
    fs::path folder = root.Path() / "prefs" / "deck";
    PreferenceStore prefs{folder};
    LogCapture log;

    fs::path File() const { return folder / "preferences.json"; }
};

TEST_F(PreferenceStoreTest, AbsentKeyReadsAsDefaultWithoutErrorOrFolder) {
    EXPECT_EQ(prefs.GetInt("CC", 0), 0);
    EXPECT_EQ(prefs.GetInt("character_need_lvlup_Sir Bolt", 7), 7);
    EXPECT_EQ(prefs.Find("CC"), std::nullopt);
    // Reading creates nothing on disk: even the parent of the store's folder is still absent.
    EXPECT_FALSE(fs::exists(root.Path() / "prefs"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PreferenceStoreTest, AllEntriesLiveInOneCompactJsonObjectFile) {
    prefs.SetInt("CC", 150);
    prefs.SetInt("character_need_lvlup_Sir Bolt", 1);
    prefs.SetInt("CC", 300);
    prefs.SetInt("low", INT_MIN);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"preferences.json"}));
    // CC was set twice and stands here once, with its last value.
    EXPECT_EQ(ReadFile(File()), R"({"CC":300,"character_need_lvlup_Sir Bolt":1,"low":-2147483648})");

    PreferenceStore again{folder};  // nothing is kept in memory: a second store sees it all
    EXPECT_EQ(again.GetInt("CC", 0), 300);
    EXPECT_EQ(again.Find("character_need_lvlup_Sir Bolt"), 1);
    EXPECT_EQ(again.GetInt("low", 0), INT_MIN);
    EXPECT_EQ(again.Find("character_need_lvlup_Other"), std::nullopt);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PreferenceStoreTest, CorruptFileIsKeptAsideAndReadsAsEmptyWithOneError) {
    // The texts are empty, cut short, followed by extra text, or sound JSON that is not an object.
    // 1e999 is too large for a double, and 100000 open brackets would exhaust the stack of a
    // recursive parser without a depth limit.
    const std::string texts[] = {"",           "garbage", "[1,2]", "5", "\"CC\"", "{\"CC\":", "{\"CC\":1}{",
                                 "{\"CC\":1e999}", std::string(100000, '['), "{\"a\":" + std::string(70, '[')};
    int aside = 0;
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        WriteFile(File(), text);
        prefs.Forget();  // written behind the store's back
        EXPECT_EQ(prefs.GetInt("CC", 42), 42);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr("preferences.json"));
        // Kept as it was under the next free name beside the store; once nine are kept, the
        // newest replaces the ninth.
        aside = std::min(aside + 1, 9);
        // The first text is kept under "..bad" without a number, the second under "..bad-2" and
        // the ninth under "..bad-9". There are ten texts, so the last one is expected under
        // "..bad-9" again.
        const std::string keptAs = "preferences.json..bad" + (aside == 1 ? "" : "-" + std::to_string(aside));
        EXPECT_EQ(ReadFile(folder / keptAs), text);
        EXPECT_THAT(log.Errors()[0], HasSubstr(keptAs));
        log.Clear();

        // Nothing is left to overwrite: the next write starts a fresh object without an error.
        prefs.SetInt("CC", 150);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(ReadFile(File()), R"({"CC":150})");
    }
}

TEST_F(PreferenceStoreTest, ValueThatIsNotAnIntegerReadsAsAbsentAndLeavesTheOthers) {
    // 2147483648 is INT_MAX + 1, so it must be refused, not wrapped to a negative number, and 1.5
    // must not be rounded.
    WriteFile(File(), R"({"CC":"lots","big":2147483648,"half":1.5,"ok":3})");
    for (const char* key : {"CC", "big", "half"}) {
        EXPECT_EQ(prefs.GetInt(key, -1), -1) << key;
        ASSERT_EQ(log.Errors().size(), 1u) << key;
        EXPECT_THAT(log.Errors()[0], HasSubstr(std::string("\"") + key + "\""));
        log.Clear();
    }
    EXPECT_EQ(prefs.GetInt("ok", 0), 3);
    prefs.SetInt("ok", 4);
    // A write of one key carries the other entries over unchanged, even those GetInt refuses to
    // read.
    EXPECT_EQ(ReadFile(File()), R"({"CC":"lots","big":2147483648,"half":1.5,"ok":4})");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheOldFile) {
    prefs.SetInt("CC", 150);
    {
        // The object with both keys is much longer than five bytes, so this write cannot finish.
        // The block limits the shortage to this one call.
        FileSizeLimit limit(5);
        prefs.SetInt("character_need_lvlup_Sir Bolt", 1);
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("\"character_need_lvlup_Sir Bolt\""));
    EXPECT_EQ(ReadFile(File()), R"({"CC":150})");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"preferences.json"}));
}

TEST_F(PreferenceStoreTest, KeysAreJsonKeysNeverPaths) {
    prefs.SetInt("../escape", 1);
    prefs.SetInt("a/b", 2);
    prefs.SetInt("line\nbreak", 3);
    EXPECT_EQ(prefs.GetInt("../escape", 0), 1);
    EXPECT_EQ(prefs.GetInt("a/b", 0), 2);
    EXPECT_EQ(prefs.GetInt("line\nbreak", 0), 3);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"preferences.json"}));
    EXPECT_EQ(Names(root.Path()), (std::set<std::string>{"prefs"}));

    prefs.SetInt("bad \xc3", 1);  // not UTF-8: refused, the file keeps the rest
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(prefs.GetInt("a/b", 0), 2);
}

TEST_F(PreferenceStoreTest, PendingLevelUpSurvivesAResetOfProgressInASiblingFolder) {
    SaveStore saves{root.Path() / "data"};
    PreferenceStore sibling{root.Path() / "preferences"};
    saves.SaveInt("total_coins_", 900);
    sibling.SetInt("character_need_lvlup_Sir Bolt", 1);
    sibling.SetInt("CC", 150);

    saves.DeleteAll();

    EXPECT_EQ(saves.LoadInt("total_coins_", 10), 10);
    EXPECT_EQ(sibling.GetInt("character_need_lvlup_Sir Bolt", 0), 1);
    EXPECT_EQ(sibling.GetInt("CC", 0), 150);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
