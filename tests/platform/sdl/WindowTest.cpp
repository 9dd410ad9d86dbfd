// The game's window on SDL's "offscreen" video driver, which needs no display: presses on the
// window reach the object drawn under them, closing asks to quit, SDL's video is given back. And
// without any display the window refuses to open, saying why. Tests that need the offscreen
// driver skip when this SDL lacks it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/SoftwareCanvas.h"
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

// The window's frame is the picture a screenshot takes at the window's size, translucent layers
// included (with the software renderer they are filled straight into the window's surface).
TEST_F(OffscreenWindow, ShowsThePictureAScreenshotTakes) {
    Node* dim = game->ActiveScene()->CreateRoot("Dim");
    dim->SetSize({1080, 1920});
    dim->AddBehaviour<Image>("", Color{0, 0, 0, 0.55f});
    Node* panel = game->ActiveScene()->CreateRoot("Panel");
    panel->SetLocalPosition({-200, 300, 0});
    panel->SetSize({400, 300});
    panel->AddBehaviour<Image>("", Color{0.9f, 0.7f, 0.2f, 0.8f})->SetCornerRadius(40);
    game.Frames(1);
    window->Present(game.engine());
    WindowGeometry g = window->Geometry(game.engine());
    SoftwareCanvas canvas(g.outputWidth, g.outputHeight);
    ASSERT_TRUE(canvas.Valid());
    canvas.Draw(game.engine());
    int differing = 0;
    for (int y = 0; y < g.outputHeight; y += 7)
        for (int x = 0; x < g.outputWidth; x += 7) {
            SDL_Color shown = window->PixelAt(x, y), shot = canvas.PixelAt(x, y);
            if (std::abs(shown.r - shot.r) > 1 || std::abs(shown.g - shot.g) > 1 || std::abs(shown.b - shot.b) > 1)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The samples did cross the three layers.
    SDL_Color overCard = canvas.PixelAt(g.outputWidth * 840 / 1080, g.outputHeight * 460 / 1920);
    SDL_Color overPanel = canvas.PixelAt(g.outputWidth * 340 / 1080, g.outputHeight * 660 / 1920);
    EXPECT_GT(overCard.b, overCard.r);
    EXPECT_GT(overPanel.r, overPanel.b);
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
