/*
 * Checks how single values travel between the save store and one file per identifier: the exact
 * text written for each type, what is accepted on reading, and what happens when a name, a text or
 * the disk is at fault. The fixture gives each test a fresh folder path, a store on it and a
 * captured error log. A typical test saves or plants a file, loads it back, then looks at the file
 * text, the folder's names and the log. The store remembers values, so a test that changes a file
 * it has already used must call Forget or ForgetAll before the next load. Later tests cover
 * erasing the folder, saving only changed values and observing writes.
 */
#include "platform/SaveStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/StoreTestSupport.h"

using namespace platform;
using namespace storetest;
using ::testing::HasSubstr;

namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    TempFolder root;
    // Neither "app" nor "data" exists at the start, so the first save has to create both levels.
    // The store is declared below this member because its initialiser reads it.
    fs::path folder = root.Path() / "app" / "data";
    SaveStore store{folder};
    LogCapture log;

    std::string FileText(const std::string& id) const { return ReadFile(folder / id); }

    // Exactly one error line was written, and it names the identifier as the log shows it.
    void ExpectOneErrorNaming(const std::string& quotedId) {
        auto errors = log.Errors();
        // A failed ASSERT leaves only this helper, not the test that called it. The log is then
        // not cleared, so the same lines also count in the caller's next check.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_THAT(errors[0], HasSubstr(quotedId));
        // Clearing here lets a test call the helper after each step and count only the lines of
        // that step.
        log.Clear();
    }
};

// Comparing with == would call 0.0f and -0.0f equal, so a lost minus sign would go unnoticed. The
// bytes of the two differ.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(SaveStoreTest, IntegersAreStoredAsPlainNumbersAndReadBack) {
    const std::pair<int, std::string> cases[] = {
        {10, "10"}, {0, "0"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        store.SaveInt("total_coins_", value);
        EXPECT_EQ(FileText("total_coins_"), text);
        EXPECT_EQ(store.LoadInt("total_coins_", 7), value);
    }
    // Five saves under one identifier leave one file: each replaces the last, and no temporary
    // file stays behind.
    EXPECT_EQ(Names(folder), (std::set<std::string>{"total_coins_"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, BooleansAreStoredAsTrueOrFalse) {
    store.SaveBool("SettingsSound_", false);
    EXPECT_EQ(FileText("SettingsSound_"), "false");
    EXPECT_FALSE(store.LoadBool("SettingsSound_", true));
    store.SaveBool("SettingsSound_", true);
    EXPECT_EQ(FileText("SettingsSound_"), "true");
    EXPECT_TRUE(store.LoadBool("SettingsSound_", false));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, FloatsAreStoredAsTheShortestNumberThatReadsBackExactly) {
    // The expected text has just enough digits to give the same float again. For example,
    // 1.17549435e-38f needs only 1.1754944e-38, while 100/3 needs all of 33.333332. The list also
    // holds the largest finite float, the smallest normal one, and 1e-45, the smallest above zero.
    const std::pair<float, std::string> cases[] = {
        {35.0f, "35"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100.0f / 3.0f, "33.333332"},
        {16777216.0f, "16777216"},
        {1e-7f, "1e-07"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {1e-45f, "1e-45"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        store.SaveFloat("CollectionCardPercentage_", value);
        EXPECT_EQ(FileText("CollectionCardPercentage_"), text);
        // The default 99 is none of the values above, so a load that fell back to it could not
        // pass.
        float loaded = store.LoadFloat("CollectionCardPercentage_", 99.0f);
        EXPECT_TRUE(SameBits(loaded, value)) << loaded;
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, IntegerTextReadsAsFloat) {
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218; the tie goes to the
    // one with the even last bit, 16777216.
    WriteFile(folder / "CollectionCardPercentage_", "16777217");  // not a float: rounds to even
    EXPECT_EQ(store.LoadFloat("CollectionCardPercentage_", 1.0f), 16777216.0f);
    WriteFile(folder / "CollectionCardPercentage_", " 42 ");
    store.ForgetAll();  // written behind the store's back
    EXPECT_EQ(store.LoadFloat("CollectionCardPercentage_", 1.0f), 42.0f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, StringsAreStoredAsJsonStringsWithEscapes) {
    // The string with a NUL inside is built with its length, 10, because a plain literal would end
    // at the NUL and test only "nul". Control characters are escaped in the file, while UTF-8 text
    // and the slash are written as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"Sir \"Bolt\"", R"("Sir \"Bolt\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\ttab", R"("two\nlines\ttab")"},
        {"\x01", R"("\u0001")"},
        {std::string("nul\0inside", 10), R"("nul\u0000inside")"},
        {"Ritter Käthe 🃏", "\"Ritter Käthe 🃏\""},
        {"a/b", R"("a/b")"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        store.SaveString("deckCard_0", value);
        EXPECT_EQ(FileText("deckCard_0"), text);
        EXPECT_EQ(store.LoadString("deckCard_0", "default"), value);
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, AbsentIdentifiersReadAsTheDefaultWithoutErrorOrFolder) {
    EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
    EXPECT_TRUE(store.LoadBool("SettingsMusic_", true));
    EXPECT_FALSE(store.LoadBool("firstInventoryOpen_", false));
    EXPECT_EQ(store.LoadFloat("CollectionCardPercentage_", 12.5f), 12.5f);
    EXPECT_EQ(store.LoadString("deckCard_1", "none"), "none");
    EXPECT_EQ(store.LoadRaw("total_level_"), std::nullopt);
    // Loads that find nothing must not create the folder as a side effect.
    EXPECT_FALSE(fs::exists(folder));

    store.SaveInt("total_level_", 3);  // the folder exists now, still nothing under other names
    EXPECT_EQ(store.LoadInt("current_leve", 5), 5);
    EXPECT_EQ(store.LoadInt("current_level_", 6), 6);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, FirstSaveCreatesTheFolderAndAFolderRemovedLaterIsCreatedAgain) {
    store.SaveInt("total_level_", 1);
    EXPECT_EQ(FileText("total_level_"), "1");
    // Removing "app" takes both folder levels away while the store is still in use. The next save
    // has to create them again, so the store cannot rely on having made them once.
    fs::remove_all(root.Path() / "app");
    store.SaveInt("total_level_", 2);
    EXPECT_EQ(FileText("total_level_"), "2");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, SaveReplacesAValueOfAnyEarlierType) {
    // The file carries no type of its own beyond its JSON text: after the string "three" the
    // integer 3 replaces it completely, quotes included.
    store.SaveString("level_stars_12", "three");
    store.SaveInt("level_stars_12", 3);
    EXPECT_EQ(FileText("level_stars_12"), "3");
    EXPECT_EQ(store.LoadInt("level_stars_12", 0), 3);
    store.SaveInt("level_stars_12", 1);  // a later win with fewer stars still overwrites
    EXPECT_EQ(store.LoadInt("level_stars_12", 0), 1);
}

TEST_F(SaveStoreTest, NamesWithSpacesAndOtherCharactersBecomeFileNamesAsTheyAre) {
    // A single dot is allowed at the start or in the middle of a name; two dots in a row are
    // refused, as the refused identifiers further down show. The trailing space must survive as
    // well, since trimming it would make two identifiers share a file.
    const std::string ids[] = {"TotalSkillCharges_Sir Bolt", "skill_level_Fire Ball", "character_level_Käthe",
                               ".hidden", "a.b", "trailing ", "x:y*?"};
    for (const auto& id : ids) {
        EXPECT_TRUE(SaveStore::IsValidIdentifier(id)) << id;
        store.SaveInt(id, 4);
        EXPECT_EQ(FileText(id), "4") << id;
        EXPECT_EQ(store.LoadInt(id, 0), 4) << id;
    }
    // Comparing the whole set shows that no name was changed on its way to disk and that no two
    // names fell together.
    EXPECT_EQ(Names(folder), std::set<std::string>(std::begin(ids), std::end(ids)));
    EXPECT_TRUE(log.Errors().empty());
}

// Each loader paired with the file texts it must not accept.
struct Unreadable {
    const char* type;
    std::function<bool(const SaveStore&)> readsDefault;  // loads "id" and tells if the default came back
    std::vector<std::string> texts;
};

TEST_F(SaveStoreTest, FileNotHoldingTheRequestedTypeReadsAsDefaultWithOneError) {
    // These texts are no single JSON value of any kind, so they are added to the list of each
    // loader below.
    const std::vector<std::string> corrupt = {"", "   ", "abc", "{", "12abc", "\"open", "1 2", "\xff\xfe"};
    // A loader must not convert between types. Integers are refused in the forms 3.0 and 1e2
    // although their values are whole, 2147483648 is one past INT_MAX, and 1e39 is past the
    // largest float, about 3.4e38. A text wrongly taken as the bool true would match the default,
    // but the missing error line would still give it away.
    std::vector<Unreadable> cases = {
        {"int", [](const SaveStore& s) { return s.LoadInt("id", 4242) == 4242; },
         {"\"12\"", "1.5", "3.0", "1e2", "true", "null", "[1]", "{}", "2147483648", "-2147483649",
          "99999999999999999999999"}},
        {"bool", [](const SaveStore& s) { return s.LoadBool("id", true) == true; },
         {"false0", "0", "1", "\"false\"", "False", "null"}},
        {"float", [](const SaveStore& s) { return s.LoadFloat("id", 4.5f) == 4.5f; },
         {"\"1.5\"", "true", "null", "1e39", "-1e39", "NaN", "Infinity", ".5", "[1.5]"}},
        {"string", [](const SaveStore& s) { return s.LoadString("id", "dflt") == "dflt"; },
         {"12", "true", "null", "Sir", "'Sir'", "[\"a\"]", "\"\xff\"", "\"a\" \"b\""}},
    };
    for (auto& c : cases) {
        auto texts = c.texts;
        texts.insert(texts.end(), corrupt.begin(), corrupt.end());
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(c.type) + " from " + text);
            WriteFile(folder / "id", text);
            store.Forget("id");  // written behind the store's back
            EXPECT_TRUE(c.readsDefault(store));
            ExpectOneErrorNaming("\"id\"");
            // The file is kept aside, as it was, before any save can overwrite it.
            EXPECT_FALSE(fs::exists(folder / "id"));
            EXPECT_EQ(FileText("id..bad"), text);
            // Freeing the name makes the next round's check concern its own text, not a copy left
            // by an earlier one.
            fs::remove(folder / "id..bad");
        }
    }
}

TEST_F(SaveStoreTest, ErrorLineShowsTheIdentifierTheTextAndTheDefault) {
    // The text ends in a real line break, which the message below shows as a backslash and an n,
    // so the error stays on one line.
    WriteFile(folder / "total_coins_", "lots\n");
    EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Save store: \"total_coins_\" holds \"lots\\n\", not an integer; reading the default 10; "
                                "the file is kept as \"total_coins_..bad\" in " + folder.native()}));
}

TEST_F(SaveStoreTest, UnreadableEntryReadsAsDefaultWithOneError) {
    fs::create_directories(folder / "total_coins_");  // a folder where a value file should be
    // The raw view only reports it; the typed read moves it aside, and then it is simply absent.
    EXPECT_EQ(store.LoadRaw("total_coins_"), std::nullopt);
    // The helper also clears the log, so the typed read that follows has to produce an error line
    // of its own.
    ExpectOneErrorNaming("\"total_coins_\"");
    EXPECT_TRUE(fs::is_directory(folder / "total_coins_"));
    EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
    ExpectOneErrorNaming("\"total_coins_\"");
    EXPECT_TRUE(fs::is_directory(folder / "total_coins_..bad"));
    EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
    EXPECT_TRUE(log.Errors().empty());
}

struct RefusedId {
    std::string id;
    // This differs from id where a character cannot be printed: a NUL byte is shown as \x00, DEL
    // as \x7F and a line break as \n.
    std::string shown;  // how the error line quotes it
};

TEST_F(SaveStoreTest, RefusedIdentifiersLogOneErrorPerCallAndTouchNoFile) {
    const RefusedId cases[] = {
        {"", R"("")"},          {"a/b", R"("a/b")"},      {"a\\b", R"("a\\b")"},
        {"..", R"("..")"},      {"a..b", R"("a..b")"},    {"x\n", R"("x\n")"},
        {"\x01", R"("\x01")"},  {"del\x7F", R"("del\x7F")"}, {"../escaped", R"("../escaped")"},
        {"/abs", R"("/abs")"},  {".", R"(".")"},          {std::string("a\0b", 3), R"("a\x00b")"},
    };
    WriteFile(folder / "keep", "1");
    // The snapshot starts at root, above the store's folder, so a file written through
    // "../escaped" would show up in the comparison at the end.
    const auto before = Tree(root.Path());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_FALSE(SaveStore::IsValidIdentifier(c.id));
        // Every typed and raw save and load is tried with each identifier. The saves have indexes
        // 0 to 4 and the loads 5 to 9, and the index is the number the trace prints on a failure.
        // Each load must return the default it was given.
        const std::vector<std::function<void()>> calls = {
            [&] { store.SaveInt(c.id, 1); },
            [&] { store.SaveBool(c.id, true); },
            [&] { store.SaveFloat(c.id, 1.5f); },
            [&] { store.SaveString(c.id, "x"); },
            [&] { EXPECT_FALSE(store.SaveRaw(c.id, "1")); },
            [&] { EXPECT_EQ(store.LoadInt(c.id, 9), 9); },
            [&] { EXPECT_EQ(store.LoadBool(c.id, true), true); },
            [&] { EXPECT_EQ(store.LoadFloat(c.id, 2.5f), 2.5f); },
            [&] { EXPECT_EQ(store.LoadString(c.id, "d"), "d"); },
            [&] { EXPECT_EQ(store.LoadRaw(c.id), std::nullopt); },
        };
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(i);
            calls[i]();
            ExpectOneErrorNaming(c.shown);
        }
    }
    EXPECT_EQ(Tree(root.Path()), before);
}

TEST_F(SaveStoreTest, TheTemporaryFileNameIsNeverAnIdentifier) {
    // If this name were accepted, a value saved under it would share its file with text the store
    // is still writing for another value.
    EXPECT_FALSE(SaveStore::IsValidIdentifier(AtomicFile::TempName()));
    store.SaveInt(AtomicFile::TempName(), 1);
    ExpectOneErrorNaming(AtomicFile::TempName());
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SaveStoreTest, RawTextOfOneScalarIsStoredAsItIs) {
    const std::pair<std::string, std::string> stored[] = {
        {"5", "5"},           {"-1.25", "-1.25"},     {"true", "true"},   {"false", "false"},
        {"\"Sir\"", "\"Sir\""}, {" 7\n", "7"},         {"35.0", "35.0"},       {"\"a\\u0041\"", "\"a\\u0041\""},
    };
    for (const auto& [text, file] : stored) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(store.SaveRaw("raw", text));
        EXPECT_EQ(FileText("raw"), file);
        EXPECT_EQ(store.LoadRaw("raw"), file);
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(store.LoadString("raw", ""), "aA");  // the escape kept in the file still reads as text

    store.SaveString("deckCard_0", "Sir \"Bolt\"");
    EXPECT_EQ(store.LoadRaw("deckCard_0"), R"("Sir \"Bolt\"")");
}

TEST_F(SaveStoreTest, RawTextThatIsNotOneScalarIsRefusedAndTheOldValueStays) {
    store.SaveInt("raw", 1);
    // Some of these are sound JSON, but null, arrays and objects are not values the store keeps.
    // 01 is refused because JSON allows no leading zero, and "5 6" because it is two values.
    const std::string refused[] = {"", " ", "null", "[1]", "{\"a\":1}", "5 6", "tru", "'x'", "NaN", "01", "\"\xff\""};
    for (const auto& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(store.SaveRaw("raw", text));
        ExpectOneErrorNaming("\"raw\"");
        EXPECT_EQ(FileText("raw"), "1");
    }
    // A refusal under an identifier that has no file yet must not leave an empty one behind.
    EXPECT_FALSE(store.SaveRaw("never", "null"));
    EXPECT_FALSE(fs::exists(folder / "never"));
}

TEST_F(SaveStoreTest, ValuesWithoutJsonFormAreRefusedAndTheOldValueStays) {
    store.SaveFloat("CollectionCardPercentage_", 50.0f);
    store.SaveString("deckCard_0", "Sir");
    // JSON has no way to write NaN or an infinity, so there is no text the store could put in the
    // file.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        store.SaveFloat("CollectionCardPercentage_", bad);
        ExpectOneErrorNaming("\"CollectionCardPercentage_\"");
    }
    // The byte \xc3 begins a two-byte UTF-8 character that never ends, so the string cannot become
    // valid JSON text.
    store.SaveString("deckCard_0", "broken \xc3");
    ExpectOneErrorNaming("\"deckCard_0\"");
    EXPECT_EQ(FileText("CollectionCardPercentage_"), "50");
    EXPECT_EQ(FileText("deckCard_0"), "\"Sir\"");
}

// A write that fails must leave the old file whole, remove its temporary file and log once.
TEST_F(SaveStoreTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    store.SaveString("deckCard_0", "Old");
    const std::string longName(40, 'x');
    {
        // "Old" with its quotes takes 5 bytes and fits, while the new text takes 42, 40 letters
        // and two quotes, and is cut off at 10.
        FileSizeLimit limit(10);  // the disk fills up in the middle of the new text
        store.SaveString("deckCard_0", longName);
    }
    ExpectOneErrorNaming("\"deckCard_0\"");
    EXPECT_EQ(FileText("deckCard_0"), "\"Old\"");
    // The load must agree with the file: a value that failed to reach the disk may not live on in
    // memory here.
    EXPECT_EQ(store.LoadString("deckCard_0", ""), "Old");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"deckCard_0"}));

    store.SaveString("deckCard_0", longName);  // room again: the write goes through
    EXPECT_EQ(store.LoadString("deckCard_0", ""), longName);
    EXPECT_TRUE(log.Errors().empty());
}

// Whatever already holds the temporary name (a folder, a FIFO that would hang an open for
// writing, a link out of the folder) is never opened: the write takes a fresh name.
TEST_F(SaveStoreTest, SomethingAtTheTemporaryNameIsLeftAloneAndAFreshNameIsTaken) {
    const fs::path outside = root.Path() / "outside.txt";
    WriteFile(outside, "keep me");
    const std::function<void(const fs::path&)> plants[] = {
        [](const fs::path& at) { fs::create_directory(at); },
        [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); },
        [&](const fs::path& at) { fs::create_symlink(outside, at); },
    };
    int value = 10;
    // Each round saves once to create the folder, puts the obstacle at the temporary name, and
    // saves again. The value grows with each save, giving 11 and 12, then 13 and 14, then 15 and
    // 16, so a file left from the first save of a round cannot pass for the second.
    for (const auto& plant : plants) {
        // This also removes the obstacle of the round before. A link is removed as a link, so the
        // file outside stays.
        fs::remove_all(folder);
        store.SaveInt("total_coins_", ++value);
        plant(folder / AtomicFile::TempName());
        store.SaveInt("total_coins_", ++value);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(FileText("total_coins_"), std::to_string(value));
        // symlink_status looks at the entry itself and does not follow it, so this asks whether
        // the link is still there, not its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / AtomicFile::TempName())));
        EXPECT_EQ(ReadFile(outside), "keep me");
    }
}

TEST_F(SaveStoreTest, FileThatCannotBeReplacedKeepsWhatIsThereAndLeavesNoTemporaryFile) {
    // A file cannot take the place of a folder, least of all one with something in it, so the save
    // has to fail and leave both levels as they are.
    fs::create_directories(folder / "total_coins_" / "inner");
    store.SaveInt("total_coins_", 20);
    ExpectOneErrorNaming("\"total_coins_\"");
    EXPECT_TRUE(fs::is_directory(folder / "total_coins_" / "inner"));
    EXPECT_EQ(Names(folder), (std::set<std::string>{"total_coins_"}));

    // Linux file systems commonly allow 255 bytes in a name. With 300 the save and the load each
    // fail, and each logs its own line.
    const std::string tooLong(300, 'n');  // longer than a file name may be
    store.SaveInt(tooLong, 1);
    ExpectOneErrorNaming(tooLong);
    EXPECT_EQ(store.LoadInt(tooLong, 3), 3);
    ExpectOneErrorNaming(tooLong);
}

TEST_F(SaveStoreTest, ReadOnlyFolderKeepsTheOldFile) {
    store.SaveInt("total_coins_", 10);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write whatever the bits say, so the save would succeed and the checks below would
    // fail for no good reason.
    if (::access(folder.c_str(), W_OK) == 0) {
        // GTEST_SKIP returns at once, so the permissions must be given back before it; without
        // write permission the folder's entries could not be removed afterwards.
        fs::permissions(folder, fs::perms::owner_all);
        GTEST_SKIP() << "permission bits do not stop this user (root); the full-disk case covers the failure";
    }
    store.SaveInt("total_coins_", 20);
    fs::permissions(folder, fs::perms::owner_all);
    ExpectOneErrorNaming("\"total_coins_\"");
    EXPECT_EQ(FileText("total_coins_"), "10");
    EXPECT_EQ(Names(folder), (std::set<std::string>{"total_coins_"}));
}

// A reset removes the game's own files and nothing else: not a file it never wrote, not a
// folder, not what a link points to.
TEST_F(SaveStoreTest, DeleteAllRemovesExactlyTheGamesOwnFiles) {
    // The store asks this function which names belong to the game. It says no to "..journal..bad"
    // and "..writing-99999999.tmp", yet both are gone after the reset, so the store knows its own
    // leftovers without being told.
    store.SetOwnFiles([](std::string_view name) { return name.starts_with("total_") || name.starts_with("deck"); });
    store.SaveInt("total_coins_", 500);
    store.SaveString("deckCard_0", "Sir");
    WriteFile(folder / "total_level_..bad", "-1");
    WriteFile(folder / "..journal..bad", "{");
    WriteFile(folder / "..writing-99999999.tmp", "half");
    WriteFile(folder / "photo.jpg", "a user's file");
    WriteFile(folder / "sub" / "deeper" / "file", "x");
    WriteFile(folder / "total_level_x" / "inner", "a folder under a game's name");
    WriteFile(root.Path() / "outside" / "precious.txt", "keep me");
    WriteFile(root.Path() / "outside" / "dir" / "inner.txt", "keep me too");
    // This link has a name the game owns, so the link goes, but its target must keep its text. The
    // other link matches no owned name and stays.
    fs::create_symlink(root.Path() / "outside" / "precious.txt", folder / "total_coins_link");
    fs::create_directory_symlink(root.Path() / "outside" / "dir", folder / "link_to_dir");

    store.DeleteAll();

    // Six of the ten entries are gone. The folder total_level_x stays although its name matches,
    // because only files and links are removed.
    EXPECT_EQ(Names(folder), (std::set<std::string>{"photo.jpg", "sub", "total_level_x", "link_to_dir"}));
    EXPECT_EQ(ReadFile(folder / "sub" / "deeper" / "file"), "x");
    EXPECT_EQ(ReadFile(root.Path() / "outside" / "precious.txt"), "keep me");
    EXPECT_EQ(ReadFile(root.Path() / "outside" / "dir" / "inner.txt"), "keep me too");
    EXPECT_TRUE(log.Errors().empty());
    // The 500 saved earlier must be gone from memory as well as from disk.
    EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
}

// A data folder that is a link is never used, and a reset never empties what it points to.
TEST_F(SaveStoreTest, DeleteAllOnALinkedFolderRemovesNothing) {
    const fs::path photos = root.Path() / "photos";
    WriteFile(photos / "total_coins_", "5");
    WriteFile(photos / "holiday.jpg", "sea");
    WriteFile(photos / "album" / "a.jpg", "sun");
    // Only the parent is created, which leaves the name "data" free for the link.
    fs::create_directories(folder.parent_path());
    fs::create_directory_symlink(photos, folder);
    SaveStore linked(folder);
    // Every name is claimed as the game's own, so the name test cannot be what spares the files;
    // the link has to be noticed.
    linked.SetOwnFiles([](std::string_view) { return true; });
    linked.DeleteAll();
    EXPECT_EQ(Names(photos), (std::set<std::string>{"total_coins_", "holiday.jpg", "album"}));
    EXPECT_EQ(ReadFile(photos / "album" / "a.jpg"), "sun");
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(SaveStoreTest, DeleteAllWithoutAFolderDoesNothing) {
    // Nothing has been saved yet, so there is no folder. A reset must neither report that nor
    // create one.
    store.DeleteAll();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveStoreTest, StoreWithoutAFolderNeverWritesTheCurrentFolder) {
    // An empty path joined with an identifier is just the identifier, which would mean a file in
    // the current folder. The braces matter too: with round brackets this line would declare a
    // function.
    SaveStore noFolder{fs::path()};
    noFolder.SaveInt("total_coins_", 1);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(fs::exists("total_coins_"));
    EXPECT_EQ(noFolder.LoadInt("total_coins_", 10), 10);
}

}  // namespace

namespace {

// A save of an unchanged value leaves the file as it is; anything else stored there (another
// value, another spelling of it, another type, nothing) is replaced, and a file that cannot be
// read is written as SaveInt would, failing with its error line.
TEST_F(SaveStoreTest, SaveIfChangedReplacesOnlyAFileThatDoesNotHoldTheValue) {
    // Each row prepares the file in its own way, then gives the number of writes the observer
    // should see and the number of error lines. The text 40.0 has the same value as 40 but another
    // spelling, so it counts as one write. The folder row counts none, because the observer hears
    // only of writes that succeeded.
    struct Case {
        const char* what;
        std::function<void()> before;
        int writes;
        std::size_t errors;
    } cases[] = {
        {"the same value", [&] { store.SaveInt("total_coins_", 40); }, 0, 0},
        {"another value", [&] { store.SaveInt("total_coins_", 39); }, 1, 0},
        {"the value spelt otherwise", [&] { WriteFile(folder / "total_coins_", "40.0"); }, 1, 0},
        {"a string", [&] { store.SaveString("total_coins_", "40"); }, 1, 0},
        {"nothing", [&] { fs::create_directories(folder); }, 1, 0},
        {"a folder in its place", [&] { fs::create_directories(folder / "total_coins_" / "x"); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        // The folder has just been removed behind the store's back, so values remembered from the
        // previous row must go before this row prepares its own.
        store.ForgetAll();
        c.before();
        store.ForgetAll();  // the cases write behind the store's back too
        log.Clear();
        int writes = 0;
        // The observer is set only after the preparation, since the saves made there would
        // otherwise be counted too.
        store.SetWriteObserver([&writes](std::string_view, std::string_view) { ++writes; });
        store.SaveIntIfChanged("total_coins_", 40);
        // The observer holds a reference to writes, which ends with this round, so it must be
        // taken away before then.
        store.SetWriteObserver(nullptr);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(log.Errors().size(), c.errors);
        // In the folder row there is no value file to read, so the text is checked only where no
        // error was expected.
        if (c.errors == 0) {
            EXPECT_EQ(FileText("total_coins_"), "40");
        }
    }
}

// The write observer sees every write that reached its file, in order, and nothing refused.
TEST_F(SaveStoreTest, TheWriteObserverSeesStoredWritesInOrder) {
    std::vector<std::string> seen;
    // The observer receives the JSON text as stored, so a string arrives with its quotes. Both
    // arguments are views, and copying them into a string keeps them valid after the call.
    store.SetWriteObserver([&seen](std::string_view id, std::string_view json) {
        seen.push_back(std::string(id) + "=" + std::string(json));
    });
    store.SaveString("deckCard_2", "Knight");
    store.SaveInt("total_coins_", 40);
    // This save is refused for its name and the next for its value, NaN, so neither may appear in
    // the list.
    store.SaveString("bad/id", "x");
    store.SaveFloat("f_", std::nanf(""));
    store.SaveRaw("firstInventoryOpen_", "true");
    log.Clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"deckCard_2=\"Knight\"", "total_coins_=40", "firstInventoryOpen_=true"}));
}

}  // namespace
