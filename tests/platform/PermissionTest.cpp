// Files and folders the game may not use for lack of permission, seen by a user that permission
// bits stop (root gives up its rights in a child for these, tests/support/AnotherUser.h).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "app/App.h"
#include "platform/Log.h"
#include "platform/SaveBatch.h"
#include "platform/SaveStore.h"
#include "tests/platform/StoreTestSupport.h"
#include "tests/support/AnotherUser.h"

namespace platform {
namespace {

using storetest::ReadFile;
using storetest::TempFolder;
using storetest::WriteFile;
using testing_support::AllowOthersThrough;
using testing_support::AsAnotherUser;
namespace fs = std::filesystem;

std::string Check(bool ok, const std::string& what) { return ok ? "" : what + "; "; }

std::size_t ErrorsWith(const LogCapture& log, std::string_view text) {
    auto errors = log.Errors();
    return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != e.npos; });
}

// A good value file with another owner's mode is not corrupt: left where it is, as it is,
// said once, read as the default, never saved over in the session (the session's value lives
// in memory); the other values save as usual.
TEST(Permission, AFileThatMayNotBeOpenedIsLeftAsItIsAndNeverSavedOver) {
    TempFolder root;
    const fs::path folder = root.Path() / "data";
    WriteFile(folder / "character_level_Knight", "13");
    ::chmod((folder / "character_level_Knight").c_str(), 0600);
    AllowOthersThrough(root.Path());
    ::chmod(folder.c_str(), 0777);
    std::string failure = AsAnotherUser([&] {
        LogCapture log;
        SaveStore store(folder);
        std::string f;
        f += Check(store.LoadInt("character_level_Knight", 1) == 1, "not the default");
        f += Check(store.LoadInt("character_level_Knight", 1) == 1, "not the default the second time");
        f += Check(log.Errors().size() == 1 && ErrorsWith(log, "left as it is") == 1, "not one line saying so");
        store.SaveInt("character_level_Knight", 2);
        f += Check(store.LoadInt("character_level_Knight", 1) == 2, "the session's value is not kept");
        store.SaveInt("total_coins_", 5);
        f += Check(ReadFile(folder / "total_coins_") == "5", "another value is not saved");
        f += Check(log.Errors().size() == 1, "more error lines");
        return f;
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFile(folder / "character_level_Knight"), "13");
    EXPECT_FALSE(fs::exists(folder / "character_level_Knight..bad"));
}

// A data folder that may not be written: the session's progress is kept in memory, single
// values and groups alike, with one error line; the folder is left as it was.
TEST(Permission, AFolderThatMayNotBeWrittenKeepsTheSessionInMemory) {
    TempFolder root;
    const fs::path folder = root.Path() / "data";
    WriteFile(folder / "total_coins_", "10");
    AllowOthersThrough(root.Path());
    AllowOthersThrough(folder);
    std::string failure = AsAnotherUser([&] {
        LogCapture log;
        SaveStore store(folder);
        store.SaveInt("total_coins_", 20);
        {
            SaveBatch batch(store);
            store.SaveInt("total_level_", 3);
            store.SaveInt("current_leve_", 3);
        }
        std::string f;
        f += Check(store.LoadInt("total_coins_", 10) == 20, "the saved coins are not kept");
        f += Check(store.LoadInt("total_level_", 0) == 3 && store.LoadInt("current_leve_", 0) == 3,
                   "the group is not kept");
        f += Check(log.Errors().size() == 1 && ErrorsWith(log, "kept for this session only") == 1,
                   "not one line saying so");
        return f;
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFile(folder / "total_coins_"), "10");
    EXPECT_FALSE(fs::exists(folder / "total_level_"));
}

// A preference folder that may not be written never traps the player on the splash: the
// consent answer holds for the session and the game goes on to the entry screen.
TEST(Permission, AnUnwritablePreferenceFolderKeepsTheConsentAnswerForTheSession) {
    TempFolder root;
    const fs::path data = root.Path() / "data", prefs = root.Path() / "prefs";
    fs::create_directories(data);
    fs::create_directories(prefs);
    AllowOthersThrough(root.Path());
    AllowOthersThrough(prefs);
    ::chmod(data.c_str(), 0777);
    std::string failure = AsAnotherUser([&] {
        std::istringstream in("wait 2\ncount ConsentFormPanel\ntap button:Consent\nwait 1.1\npref ConsentDecision\n"
                              "wait 2\nscene\n");
        std::ostringstream out, err;
        int status = app::RunApp({"--headless", "--script", "-", "--data-dir", data.string(), "--prefs-dir",
                                  prefs.string(), "--network", "off"},
                                 in, out, err, {});
        const std::string text = out.str();
        std::string f;
        f += Check(status == 0, "status " + std::to_string(status) + ": " + err.str());
        f += Check(text.find("pref ConsentDecision = 1\n") != text.npos, "the answer is not kept: " + text);
        f += Check(text.find("scene = \"EntryScene\"") != text.npos, "the splash does not go on: " + text);
        std::size_t lines = 0;
        for (std::size_t at = 0; (at = text.find("kept for this session only", at)) != text.npos; ++at) ++lines;
        f += Check(lines == 1, "not one line saying so: " + text);
        return f;
    });
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(fs::exists(prefs / "preferences.json"));
}

}  // namespace
}  // namespace platform
