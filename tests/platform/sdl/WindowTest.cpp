// The game's window on SDL's "offscreen" video driver, which needs no display: presses on the
// window reach the object drawn under them, closing asks to quit, SDL's video is given back. And
// without any display the window refuses to open, saying why. Tests that need the offscreen
// driver skip when this SDL lacks it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

using namespace platform;
using namespace platform::sdl;
using testing_support::TestEngine;

namespace {

// Sets (or clears) an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

class TapCounter : public Behaviour {
public:
    bool HandlesTaps() const override { return true; }
    void OnTap(Node&) override { ++taps; }
    int taps = 0;
};

TEST(Window, WithoutADisplayRefusesToOpenAndSaysWhy) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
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
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    // SDL's own renderer: the offscreen driver's OpenGL one would load a graphics library for nothing.
    ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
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

    // The window point over a screen point, through the renderer's fit.
    Vec2 WindowPointOf(Vec2 screenPoint) {
        WindowGeometry g = window->Geometry(game.engine());
        ScreenFit fit = ScreenFit::Of(g.screen, g.outputWidth, g.outputHeight);
        float px = fit.left + screenPoint.x * fit.scale, py = fit.top + (g.screen.y - screenPoint.y) * fit.scale;
        return {px * g.windowWidth / g.outputWidth, py * g.windowHeight / g.outputHeight};
    }

    void PushPress(Vec2 windowPoint) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(windowPoint.x);
        e.button.y = static_cast<int>(windowPoint.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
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
    PushPress(WindowPointOf({840, 460}));
    PushPress(WindowPointOf({100, 1800}));  // nothing there
    window->PollEvents(game.engine());
    game.Frames(1);
    EXPECT_EQ(counter->taps, 1);
    EXPECT_TRUE(game->GetInput().PointerPressedThisFrame());
    EXPECT_FALSE(window->QuitRequested());
}

TEST_F(OffscreenWindow, ClosingTheWindowAsksToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PollEvents(game.engine());
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(OffscreenWindow, GivesSdlsVideoBackWhenClosed) {
    window->Present(game.engine());
    window.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
