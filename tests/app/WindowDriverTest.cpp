// The window driver on SDL's "offscreen" video driver (no display needed) with the "dummy" sound
// device: scripts run through real frames, a press on the window reaches the button drawn under
// it, the window build's services serve the engine, and closing the window ends the script.
// Without a display the driver does not open. Tests needing the offscreen driver skip without it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <SDL.h>

#include "app/LogPrinter.h"
#include "app/ScriptRunner.h"
#include "app/TestScene.h"
#include "app/WindowDriver.h"
#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlLinks.h"
#include "support/OffscreenVideo.h"
#include "support/TestEngine.h"

namespace {

using testing_support::ScopedEnv;
using testing_support::TempFolder;

TEST(WindowDriver, DoesNotOpenWithoutADisplay) {
    testing_support::NoDisplay noDisplay;
    std::string why;
    EXPECT_EQ(app::WindowDriver::Open(60, &why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(app::WindowDriver::NoDisplayMessage,
              "No display found: run with --headless --script FILE to play without a window");
}

// A window on the automation test scene, with the window build's services. Frames are paced at
// 1000 per second so that scripts pass quickly.
class WindowRun : public ::testing::Test {
protected:
    static constexpr int Fps = 1000;

    testing_support::OffscreenVideo video;
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    TempFolder folder;
    std::ostringstream out, err;
    std::unique_ptr<app::WindowDriver> driver;
    std::unique_ptr<app::LogPrinter> printer;
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override {
        std::string why;
        driver = app::WindowDriver::Open(Fps, &why);
        if (!driver) GTEST_SKIP() << "no offscreen video driver: " << why;
        printer = std::make_unique<app::LogPrinter>(out);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{folder.Path() / "data", folder.Path() / "prefs"});
        driver->InstallServices(*engine);
        engine->RegisterScene(std::string(app::AutomationTestSceneName), app::BuildAutomationTestScene);
        engine->LoadSceneNow(app::AutomationTestSceneName);
    }
    void TearDown() override {
        engine.reset();
        printer.reset();
        driver.reset();
    }

    int Run(const std::string& script) {
        app::ScriptRunner runner(*engine, *driver, app::RunnerSettings{Fps, {}}, out, err);
        return runner.Run(script);
    }

    // Presses the left mouse button on the window over a screen point.
    void PressAt(platform::Vec2 screenPoint) {
        testing_support::PushPress(testing_support::WindowPointOf(driver->GetWindow().Geometry(*engine), screenPoint));
    }
};

TEST_F(WindowRun, ServesTheEngineWithTheWindowBuildsServices) {
    EXPECT_NE(dynamic_cast<platform::sdl::SdlAudioOutput*>(&engine->Audio()), nullptr);
    EXPECT_NE(dynamic_cast<platform::sdl::SdlHaptics*>(&engine->GetHaptics()), nullptr);
    EXPECT_NE(dynamic_cast<platform::sdl::SdlLinks*>(&engine->Links()), nullptr);
}

TEST_F(WindowRun, ScriptsRunThroughRealFramesAndHearWhatWasPlayed) {
    ASSERT_EQ(Run("frames 3\ntap button:PlayChime\nget TestBoard._score\nheard\n"), app::ScriptRunner::ExitOk)
        << err.str();
    EXPECT_EQ(engine->GetTime().FrameCount(), 4);
    EXPECT_GT(engine->GetTime().RealTime(), 0);
    EXPECT_NE(out.str().find("TestBoard._score = 10\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"("name":"Theme")"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"("name":"Chime")"), std::string::npos) << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// A clip whose render takes three slices.
class ThreeSlices final : public platform::ClipRender {
public:
    bool Advance(std::size_t) override { return ++_slices == 3; }
    std::vector<float> TakeSamples() override { return std::vector<float>(441, 0.1f); }

private:
    int _slices = 0;
};

TEST_F(WindowRun, AFrameRendersTheClipsThatPlaysWaitForAfterItIsShown) {
    auto theme = std::make_shared<const platform::AudioClip>("Theme", 441, std::make_unique<ThreeSlices>());
    engine->Audio().Play(engine->Audio().CreateSource(), theme, 1, 1, 0, false);
    EXPECT_FALSE(theme->IsRendered());
    // At least one slice a frame, however little time is spare.
    ASSERT_EQ(Run("frames 3"), app::ScriptRunner::ExitOk) << err.str();
    EXPECT_TRUE(theme->IsRendered());
}

TEST_F(WindowRun, APressOnTheWindowClicksTheButtonDrawnThere) {
    ASSERT_EQ(Run("frames 1"), app::ScriptRunner::ExitOk);
    platform::Node* button = nullptr;
    engine->ForEachNode([&button](platform::Node& n) { if (n.Name() == "PlayButton") button = &n; }, false);
    ASSERT_NE(button, nullptr);
    platform::Vec3 at = engine->MainCamera().WorldToScreenPoint(button->WorldPosition());
    PressAt({at.x, at.y});
    ASSERT_EQ(Run("frames 1\nget TestBoard._score"), app::ScriptRunner::ExitOk) << err.str();
    EXPECT_NE(out.str().find("TestBoard._score = 10\n"), std::string::npos) << out.str();
}

// A window out of sight (a hidden page: another app in front, a locked phone) holds the game: no
// step and no sound while hidden, and the first frame back goes on by one frame time from where
// the game was, however long it was away.
TEST_F(WindowRun, AHiddenWindowHoldsTheGameAndItsSoundUntilShown) {
    auto pushWindowEvent = [this](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = 0;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    ASSERT_EQ(Run("frames 3"), app::ScriptRunner::ExitOk) << err.str();
    const double before = engine->GetTime().GameTime();
    const long long framesBefore = engine->GetTime().FrameCount();
    EXPECT_FALSE(engine->Audio().IsHeld());

    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    ASSERT_EQ(Run("frames 20"), app::ScriptRunner::ExitOk) << err.str();
    EXPECT_EQ(engine->GetTime().GameTime(), before);
    EXPECT_EQ(engine->GetTime().FrameCount(), framesBefore);
    EXPECT_TRUE(engine->Audio().IsHeld());

    pushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    ASSERT_EQ(Run("frames 1"), app::ScriptRunner::ExitOk) << err.str();
    EXPECT_FALSE(engine->Audio().IsHeld());
    EXPECT_EQ(engine->GetTime().FrameCount(), framesBefore + 1);
    EXPECT_NEAR(engine->GetTime().GameTime() - before, 1.0 / Fps, 1e-9);
}

TEST_F(WindowRun, ClosingTheWindowEndsTheScriptAndNoLaterCommandRuns) {
    ASSERT_EQ(Run("frames 2"), app::ScriptRunner::ExitOk);
    testing_support::PushQuit();
    EXPECT_EQ(Run("frames 100000\nscene\n"), app::ScriptRunner::ExitOk);
    EXPECT_FALSE(driver->Running());
    EXPECT_EQ(engine->GetTime().FrameCount(), 2);
    EXPECT_EQ(out.str().find("scene ="), std::string::npos) << out.str();
    driver->RunUntilClosed(*engine);  // returns at once
    EXPECT_EQ(engine->GetTime().FrameCount(), 2);
}

}  // namespace
