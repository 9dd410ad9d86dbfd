#include "shell/SettingsInfo.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(FileText(File()), "{\"IsMusicEnabled\":false,\"IsSoundsEnabled\":true,\"IsVibrationEnabled\":true}\n");
}

TEST_F(SettingsInfoTest, AFailedWriteIsLoggedTheGameGoesOnAndTheRecordKeepsTheValue) {
    SettingsInfo& info = Start();
    // A folder in the file's place: the atomic replace cannot rename onto it.
    std::filesystem::remove(File());
    std::filesystem::create_directories(File() / "blocked");
    platform::LogCapture log;
    info.SetIsSoundsEnabled(false);
    EXPECT_FALSE(info.IsSoundsEnabled());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("Settings.txt cannot be written"), std::string::npos);
    engine.Frames(1);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

}  // namespace
}  // namespace shell
