// The bad-file matrix: whatever stands in a store's folder under a value's name — garbage, a
// value of another type, nothing, a huge file, deep nesting, NaN, numbers at the int limits, a
// FIFO, a folder, links, an unreadable file — every typed read returns its default at once with
// one error line naming the identifier, and what stood there is kept aside, as it was, before a
// save can overwrite it. Nothing outside the folder is read or changed.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "platform/StoreTestSupport.h"

using namespace platform;
using namespace storetest;
using ::testing::HasSubstr;

namespace {

// One bad thing planted under a name, and how to tell what was kept aside is still it.
struct Plant {
    std::string name;
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    std::function<bool(const fs::path& kept)> isIt;
};

bool HoldsText(const fs::path& kept, const std::string& text) {
    return fs::is_regular_file(fs::symlink_status(kept)) && ReadFile(kept) == text;
}

Plant TextPlant(std::string name, std::string text) {
    return {std::move(name), [text](const fs::path& at, const fs::path&) { WriteFile(at, text); },
            [text](const fs::path& kept) { return HoldsText(kept, text); }};
}

std::vector<Plant> Plants() {
    const std::string huge(AtomicFile::MaxFileBytes + 1, '7');
    return {
        TextPlant("garbage", "\x01\xff lots of coins \x7f"),
        TextPlant("wrong type", "{\"coins\": 5}"),
        TextPlant("empty", ""),
        TextPlant("huge", huge),
        TextPlant("deep", std::string(100000, '[') + std::string(100000, ']')),
        TextPlant("NaN", "NaN"),
        TextPlant("above the int limit", "2147483648"),
        TextPlant("below the int limit", "-2147483649"),
        {"FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         [](const fs::path& kept) { return fs::is_fifo(fs::symlink_status(kept)); }},
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); },
         [](const fs::path& kept) { return fs::is_directory(kept / "inside"); }},
        {"link to a file outside",
         [](const fs::path& at, const fs::path& outside) {
             WriteFile(outside / "secret", "5");
             fs::create_symlink(outside / "secret", at);
         },
         [](const fs::path& kept) { return fs::is_symlink(kept); }},
        {"link to /dev/zero", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); },
         [](const fs::path& kept) { return fs::is_symlink(kept) && fs::read_symlink(kept) == "/dev/zero"; }},
        {"dangling link", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "none", at); },
         [](const fs::path& kept) { return fs::is_symlink(kept); }},
    };
}

struct TypedRead {
    std::string type;
    std::function<bool(const SaveStore&, const std::string&)> readsDefault;
};

const std::vector<TypedRead>& Reads() {
    static const std::vector<TypedRead> reads = {
        {"int", [](const SaveStore& s, const std::string& id) { return s.LoadInt(id, 10) == 10; }},
        {"bool", [](const SaveStore& s, const std::string& id) { return s.LoadBool(id, true); }},
        {"float", [](const SaveStore& s, const std::string& id) { return s.LoadFloat(id, 0.5f) == 0.5f; }},
        {"string", [](const SaveStore& s, const std::string& id) { return s.LoadString(id, "Knight") == "Knight"; }},
    };
    return reads;
}

class BadFileTest : public ::testing::Test {
protected:
    TempFolder root;
    fs::path folder = root.Path() / "data";
    fs::path outside = root.Path() / "outside";
    LogCapture log;

    void SetUp() override {
        fs::create_directories(folder);
        fs::create_directories(outside);
    }
};

TEST_F(BadFileTest, EveryTypedReadGivesTheDefaultWithOneErrorAndKeepsTheFileAside) {
    SaveStore store(folder);
    for (const Plant& plant : Plants()) {
        for (const TypedRead& read : Reads()) {
            // A number past the int limits is still a good float.
            if (plant.name.ends_with("int limit") && read.type == "float") continue;
            SCOPED_TRACE(plant.name + ", read as " + read.type);
            const std::string id = "value_" + read.type;
            plant.make(folder / id, outside);
            store.Forget(id);  // planted behind the store's back
            const auto outsideBefore = Tree(outside);

            EXPECT_TRUE(read.readsDefault(store, id));
            const auto errors = log.Errors();
            ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
            EXPECT_THAT(errors[0], HasSubstr("\"" + id + "\""));
            EXPECT_THAT(errors[0], HasSubstr("kept as \"" + id + "..bad\""));
            log.Clear();

            EXPECT_FALSE(fs::exists(fs::symlink_status(folder / id)));
            EXPECT_TRUE(plant.isIt(folder / (id + "..bad")));
            EXPECT_EQ(Tree(outside), outsideBefore);

            // Nothing is left to overwrite: the next read is a quiet default, a save a fresh file.
            EXPECT_TRUE(read.readsDefault(store, id));
            EXPECT_TRUE(log.Errors().empty());
            store.SaveInt(id, 3);
            EXPECT_EQ(ReadFile(folder / id), "3");
            EXPECT_TRUE(plant.isIt(folder / (id + "..bad")));
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
    }
}

TEST_F(BadFileTest, TheRawViewReportsABadFileButLeavesItWhereItIs) {
    SaveStore store(folder);
    for (const Plant& plant : Plants()) {
        SCOPED_TRACE(plant.name);
        plant.make(folder / "raw", outside);
        const auto kind = fs::symlink_status(folder / "raw").type();
        store.LoadRaw("raw");
        EXPECT_LE(log.Errors().size(), 1u);
        log.Clear();
        EXPECT_EQ(fs::symlink_status(folder / "raw").type(), kind);
        fs::remove_all(folder / "raw");
    }
}

// A good file that this user may not open (its owner or mode after a restore) is not a corrupt
// one: it stays where it is, as it is, for the session; the game plays from the default in memory.
TEST_F(BadFileTest, AFileThatMayNotBeOpenedIsLeftAsItIsAndNeverSavedOver) {
    WriteFile(folder / "character_level_Knight", "13");
    ::chmod((folder / "character_level_Knight").c_str(), 0);
    if (::access((folder / "character_level_Knight").c_str(), R_OK) == 0)
        GTEST_SKIP() << "permission bits do not stop this user (root): run as another user to see it";
    SaveStore store(folder);
    EXPECT_EQ(store.LoadInt("character_level_Knight", 1), 1);
    EXPECT_EQ(store.LoadInt("character_level_Knight", 1), 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("left as it is"));
    store.SaveInt("character_level_Knight", 2);
    EXPECT_EQ(store.LoadInt("character_level_Knight", 1), 2);  // the session's value, in memory
    EXPECT_EQ(log.Errors().size(), 1u);
    ::chmod((folder / "character_level_Knight").c_str(), 0644);
    EXPECT_EQ(ReadFile(folder / "character_level_Knight"), "13");
    EXPECT_FALSE(fs::exists(folder / "character_level_Knight..bad"));
}

// A file the player's progress is in: read as unusable, it stays beside the store however many
// saves follow.
TEST_F(BadFileTest, ASaveAfterABadReadNeverDestroysWhatTheFileHeld) {
    SaveStore store(folder);
    WriteFile(folder / "total_coins_", "59 coins");
    EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
    store.SaveInt("total_coins_", 18);
    store.SaveInt("total_coins_", 19);
    EXPECT_EQ(ReadFile(folder / "total_coins_"), "19");
    EXPECT_EQ(ReadFile(folder / "total_coins_..bad"), "59 coins");
    EXPECT_FALSE(SaveStore::IsValidIdentifier("total_coins_..bad"));

    // A second bad file under the same name takes the next name; nine are kept at most.
    for (int i = 2; i <= 10; ++i) {
        WriteFile(folder / "total_coins_", "bad " + std::to_string(i));
        store.Forget("total_coins_");
        EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
    }
    EXPECT_EQ(ReadFile(folder / "total_coins_..bad"), "59 coins");
    EXPECT_EQ(ReadFile(folder / "total_coins_..bad-2"), "bad 2");
    EXPECT_EQ(ReadFile(folder / "total_coins_..bad-9"), "bad 10");
    EXPECT_FALSE(fs::exists(folder / "total_coins_..bad-10"));
}

// The folder itself replaced by a link: nothing is read through it, nothing written through it.
TEST_F(BadFileTest, ADataFolderThatIsALinkIsNeitherReadNorWritten) {
    WriteFile(outside / "total_coins_", "500");
    fs::remove_all(folder);
    fs::create_directory_symlink(outside, folder);
    const auto outsideBefore = Tree(outside);
    SaveStore store(folder);
    EXPECT_EQ(store.LoadInt("total_coins_", 10), 10);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("link"));
    log.Clear();
    store.SaveInt("total_coins_", 7);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Tree(outside), outsideBefore);
}

TEST_F(BadFileTest, ThePreferencesFileIsKeptAsideWhenItIsNotAFile) {
    for (const Plant& plant : Plants()) {
        // Valid JSON that is not an object, or an object: the preference store's own tests.
        if (plant.name.ends_with("int limit") || plant.name == "wrong type") continue;
        SCOPED_TRACE(plant.name);
        plant.make(folder / "preferences.json", outside);
        const auto outsideBefore = Tree(outside);
        PreferenceStore prefs(folder);
        EXPECT_EQ(prefs.GetInt("CC", 42), 42);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr("preferences.json..bad"));
        log.Clear();
        EXPECT_TRUE(plant.isIt(folder / "preferences.json..bad"));
        prefs.SetInt("CC", 150);
        EXPECT_EQ(prefs.GetInt("CC", 0), 150);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(Tree(outside), outsideBefore);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(BadFileTest, TemporaryFilesOfDeadWritesAreRemovedAtStart) {
    // 99999999 lies above any process id the system hands out; 1 (init) is alive.
    WriteFile(folder / "..writing-99999999.tmp", "half a val");
    WriteFile(folder / "..writing-1.tmp", "a live process's write");
    WriteFile(folder / AtomicFile::TempName(), "ours");
    WriteFile(folder / "..writing-x.tmp", "not a temporary name");
    WriteFile(folder / "total_coins_..bad", "kept aside");
    SaveStore store(folder);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"..writing-1.tmp", AtomicFile::TempName(), "..writing-x.tmp",
                                                    "total_coins_..bad"}));

    WriteFile(outside / "..writing-99999999.tmp", "{}");
    PreferenceStore prefs(outside);
    EXPECT_FALSE(fs::exists(outside / "..writing-99999999.tmp"));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
