// The game's window on SDL's "offscreen" video driver, which needs no display: presses on the
// window reach the object drawn under them, closing asks to quit, SDL's video is given back. And
// without any display the window refuses to open, saying why. Tests that need the offscreen
// driver skip when this SDL lacks it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Image.h"
#include "support/OffscreenVideo.h"
#include "support/TestEngine.h"

using namespace platform;
using namespace platform::sdl;
using testing_support::ScopedEnv;
using testing_support::TestEngine;

namespace {

class TapCounter : public Behaviour {
public:
    bool HandlesTaps() const override { return true; }
    void OnTap(Node&) override { ++taps; }
    int taps = 0;
};

TEST(Window, WithoutADisplayRefusesToOpenAndSaysWhy) {
    testing_support::NoDisplay noDisplay;
    EXPECT_FALSE(Window::DisplayConfigured());
    std::string why;
    EXPECT_EQ(Window::Open({}, &why), nullptr);
    EXPECT_EQ(why, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(Window, WhenSdlsVideoCannotStartRefusesToOpenWithSdlsReason) {
    ScopedEnv display("DISPLAY", nullptr), driver("SDL_VIDEODRIVER", "no-such-driver");
    std::string why;
    EXPECT_EQ(Window::Open({}, &why), nullptr);
    EXPECT_TRUE(why.starts_with("SDL video: ")) << why;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

class OffscreenWindow : public ::testing::Test {
protected:
    testing_support::OffscreenVideo video;
    TestEngine game;
    std::unique_ptr<Window> window;
    Node* card = nullptr;
    TapCounter* counter = nullptr;

    void SetUp() override {
        std::string why;
        window = Window::Open({}, &why);
        if (!window) GTEST_SKIP() << "no offscreen video driver: " << why;
        game.StartScene("Board", [this](Scene& s) {
            card = s.CreateRoot("Card");
            card->SetLocalPosition({300, -500, 0});  // screen point (840, 460)
            card->SetSize({200, 300});
            card->SetCatchesTaps(true);
            card->AddBehaviour<Image>("", Color{0.2f, 0.6f, 1.0f, 1});
            counter = card->AddBehaviour<TapCounter>();
        });
    }

    // Presses the left mouse button on the window over a screen point.
    void PressAt(Vec2 screenPoint) {
        Vec2 windowPoint = testing_support::WindowPointOf(window->Geometry(game.engine()), screenPoint);
        ASSERT_TRUE(testing_support::PushPress(windowPoint)) << SDL_GetError();
    }
};

TEST_F(OffscreenWindow, IsPortraitNineBySixteen) {
    WindowGeometry g = window->Geometry(game.engine());
    EXPECT_GT(g.windowHeight, g.windowWidth);
    EXPECT_NEAR(static_cast<double>(g.windowWidth) / g.windowHeight, 9.0 / 16, 0.01);
    EXPECT_FALSE(window->RendererName().empty());
}

TEST_F(OffscreenWindow, APressOnTheWindowTapsTheObjectDrawnThere) {
    window->Present(game.engine());
    PressAt({840, 460});
    PressAt({100, 1800});  // nothing there
    window->PollEvents(game.engine());
    game.Frames(1);
    EXPECT_EQ(counter->taps, 1);
    EXPECT_TRUE(game->GetInput().PointerPressedThisFrame());
    EXPECT_FALSE(window->QuitRequested());
}

TEST_F(OffscreenWindow, ClosingTheWindowAsksToQuit) {
    testing_support::PushQuit();
    window->PollEvents(game.engine());
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(OffscreenWindow, GivesSdlsVideoBackWhenClosed) {
    window->Present(game.engine());
    window.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
