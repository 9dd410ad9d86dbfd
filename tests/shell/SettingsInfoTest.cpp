/*
 * Exercises the settings record from its JSON text through to the file on disk. Tests that need a
 * running game call Start(), which adds a SettingsInfo to a new scene of the test engine, then
 * compare what its getters and event report with the bytes of Settings.txt. Tests about loading
 * put the file in place before Start(), because the record is read and, if needed, rewritten while
 * the scene starts.
 */
#include "shell/SettingsInfo.h"

#include <gtest/gtest.h>

#include "platform/TextFiles.h"
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "support/TestEngine.h"

namespace shell {
namespace {

// Binary mode keeps line feeds as they are, so callers can compare exact bytes. A file that cannot
// be opened reads as an empty string.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsInfoTest : public ::testing::Test {
protected:
    SettingsInfo& Start() {
        SettingsInfo* info = nullptr;
        // The callback fills a local through a reference, so it has to run before StartScene
        // returns; the dereference below depends on it.
        engine.StartScene("Scene", [&info](platform::Scene& scene) {
            info = scene.CreateRoot("Settings")->AddBehaviour<SettingsInfo>();
        });
        return *info;
    }
    std::filesystem::path File() { return engine->Store().Folder() / "Settings.txt"; }

    testing_support::TestEngine engine;
};

TEST_F(SettingsInfoTest, TheFileIsOneCompactLineInItsOrder) {
    SettingsData data;
    data.IsSoundsEnabled = false;
    EXPECT_EQ(SettingsInfo::ToJson(data), R"({"IsMusicEnabled":true,"IsSoundsEnabled":false,"IsVibrationEnabled":true})");
}

TEST_F(SettingsInfoTest, MusicOffWithOneListenerIsHeardOnceAndWritten) {
    SettingsInfo& info = Start();
    std::vector<bool> heard;
    info.OnMusicStateChanged.Subscribe([&heard](bool isEnabled) { heard.push_back(isEnabled); });
    info.SetIsMusicEnabled(false);
    // Comparing with a one-element vector checks the value and the number of calls together: a
    // second notification would make the lengths differ.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(FileText(File()), "{\"IsMusicEnabled\":false,\"IsSoundsEnabled\":true,\"IsVibrationEnabled\":true}\n");
}

TEST_F(SettingsInfoTest, AFailedWriteIsLoggedTheGameGoesOnAndTheRecordKeepsTheValue) {
    SettingsInfo& info = Start();
    // A folder in the file's place: the atomic replace cannot rename onto it.
    std::filesystem::remove(File());
    std::filesystem::create_directories(File() / "blocked");
    // Capturing starts after Start(), so the single line counted below comes from the toggle.
    platform::LogCapture log;
    info.SetIsSoundsEnabled(false);
    EXPECT_FALSE(info.IsSoundsEnabled());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("Settings.txt cannot be written"), std::string::npos);
    engine.Frames(1);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

// A menu scene's start writes the file only when its text would change: an atomic replace makes a
// new file (a new inode), an untouched file keeps its own.
TEST_F(SettingsInfoTest, InitWritesTheFileOnlyWhenItsTextChanges) {
    const std::string line = "{\"IsMusicEnabled\":false,\"IsSoundsEnabled\":true,\"IsVibrationEnabled\":true}";
    struct Case {
        const char* what;
        std::string stored;
        bool written;
    };
    const Case cases[] = {
        {"the record's own line", line + "\n", false},
        {"the line without its line feed", line, true},
        {"a member left out", "{\"IsMusicEnabled\":false}\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(File().parent_path());
        {
            // The inner scope closes the stream, so the bytes are on disk before stat() takes the
            // inode and the scene reads the file.
            std::ofstream out(File(), std::ios::binary | std::ios::trunc);
            out << c.stored;
        }
        engine->Files().Forget("Settings.txt");  // written behind the game's back
        struct stat before {};
        ASSERT_EQ(::stat(File().c_str(), &before), 0);
        SettingsInfo& info = Start();
        EXPECT_FALSE(info.IsMusicEnabled());
        struct stat after {};
        ASSERT_EQ(::stat(File().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino != before.st_ino, c.written);
        // Whatever was stored, the file ends as the full line. The text with music alone gains the
        // two missing members as true, their defaults.
        EXPECT_EQ(FileText(File()), line + "\n");
    }
}

// A text that is not the record is kept aside, so the next toggle cannot destroy it.
TEST_F(SettingsInfoTest, AFileThatIsNotTheRecordIsKeptAside) {
    std::filesystem::create_directories(File().parent_path());
    {
        std::ofstream out(File(), std::ios::binary);
        out << "{\"IsMusicEnabled\":tru";
    }
    platform::LogCapture log;
    SettingsInfo& info = Start();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("kept as \"Settings.txt..bad\""), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(info.IsMusicEnabled());
    EXPECT_EQ(FileText(File().string() + "..bad"), "{\"IsMusicEnabled\":tru");
    // This write creates a fresh Settings.txt from the defaults plus the toggle, while the copy
    // set aside must keep its cut-off text.
    info.SetIsSoundsEnabled(false);
    EXPECT_EQ(FileText(File().string() + "..bad"), "{\"IsMusicEnabled\":tru");
    EXPECT_EQ(FileText(File()), "{\"IsMusicEnabled\":true,\"IsSoundsEnabled\":false,\"IsVibrationEnabled\":true}\n");
}

}  // namespace
}  // namespace shell
