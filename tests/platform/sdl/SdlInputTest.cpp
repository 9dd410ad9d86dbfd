// Window events as the game's input: window points to screen points through the renderer's fit,
// mouse and finger presses as taps, keys by the game's names, and the ways to quit. The events
// are made up here; no display is needed.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

using namespace platform;
using namespace platform::sdl;
using testing_support::TestEngine;

namespace {

// One row of the fit table: a window shape, a point in it and the screen point expected there,
// with y counted upwards on a screen of 1080 x 1920.
struct FitCase {
    const char* title;
    // Width and height in window points, then in pixels. The two pairs differ on a dense display,
    // as in the {540, 960, 1080, 1920} row.
    WindowGeometry geometry;
    Vec2 windowPoint;
    // Empty where the point lies on a bar beside the screen or the window has no size.
    std::optional<Vec2> screenPoint;
};

// GoogleTest finds this by argument-dependent lookup and prints the title for a failing row;
// without it the parameter would be shown as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.title; }

class WindowToScreen : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowToScreen, FollowsTheRenderersFitAndFlipsY) {
    const FitCase& c = GetParam();
    std::optional<Vec2> got = c.geometry.ToScreen(c.windowPoint);
    // Both sides must agree on whether there is a point before either is dereferenced; for a row
    // that expects none, the test ends at the return below.
    ASSERT_EQ(got.has_value(), c.screenPoint.has_value()) << c.title;
    if (!got) return;
    EXPECT_NEAR(got->x, c.screenPoint->x, 0.01) << c.title;
    EXPECT_NEAR(got->y, c.screenPoint->y, 0.01) << c.title;
}

// The wide rows work out like this: 960 / 1920 gives a scale of 0.5, so the screen is 540 points
// wide and each bar is (1000 - 540) / 2 = 230. Window point (365, 240) is then 135 points into the
// screen, x = 135 / 0.5 = 270, and y = 1920 - 240 / 0.5 = 1440. Titles hold spaces and
// punctuation, which GoogleTest does not accept in test names, so rows are named by index and a
// new row in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Geometries, WindowToScreen,
    ::testing::Values(
        FitCase{"centre of the default window", {540, 960, 540, 960}, {270, 480}, Vec2{540, 960}},
        FitCase{"top-left corner is the screen's top", {540, 960, 540, 960}, {0, 0}, Vec2{0, 1920}},
        FitCase{"bottom-right corner is the origin's row", {540, 960, 540, 960}, {540, 960}, Vec2{1080, 0}},
        FitCase{"wide window: the screen is centred", {1000, 960, 1000, 960}, {230 + 135, 240}, Vec2{270, 1440}},
        FitCase{"wide window: the left bar hits nothing", {1000, 960, 1000, 960}, {100, 480}, std::nullopt},
        FitCase{"wide window: the right bar hits nothing", {1000, 960, 1000, 960}, {900, 480}, std::nullopt},
        FitCase{"tall window: bars above and below", {540, 1200, 540, 1200}, {270, 120}, Vec2{540, 1920}},
        FitCase{"tall window: the top bar hits nothing", {540, 1200, 540, 1200}, {270, 50}, std::nullopt},
        FitCase{"dense display: two pixels a point", {540, 960, 1080, 1920}, {135, 240}, Vec2{270, 1440}},
        FitCase{"a window of no size hits nothing", {0, 0, 0, 0}, {0, 0}, std::nullopt}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

// What one frame of input holds after the events.
struct Queued {
    std::vector<Input::Tap> taps;
    bool pointer = false;
    // Translate queues into this; the two results above stay empty and false until Take runs.
    Input input;

    // Starts the frame, which hands over the taps queued so far, and then reads the pointer flag,
    // which belongs to the frame just begun. Call it after the last Translate.
    void Take() {
        taps = input.BeginFrame();
        pointer = input.PointerPressedThisFrame();
    }
};

// The braces zero the whole event union, so fields not set here read as 0. A `which` of
// SDL_TOUCH_MOUSEID is how SDL marks a mouse press it made from a touch.
SDL_Event MouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in points as for the mouse.
SDL_Event FingerDown(float x, float y, SDL_TouchID device) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = device;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` is how SDL marks the presses it sends while a key is held down.
SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The ids are arbitrary: the predicate below stands in for asking SDL what kind of device a touch
// came from, so no touch hardware is needed.
constexpr SDL_TouchID kScreen = 1, kTouchpad = 2;
bool OnlyTheScreenTouches(SDL_TouchID device) { return device == kScreen; }

// The scale is 0.5, so the screen covers x from 230 to 770 and the full height; presses outside
// that range land on a bar.
const WindowGeometry kWide{1000, 960, 1000, 960};

TEST(SdlInput, LeftMousePressIsATapAtTheScreenPointUnderIt) {
    SdlInput translate(&OnlyTheScreenTouches);
    Queued q;
    // Pixel (365, 240) is read at its middle, (365.5, 240.5): x = (365.5 - 230) * 2 = 271 and y =
    // 1920 - 240.5 * 2 = 1439.
    translate.Translate(MouseDown(230 + 135, 240), kWide, q.input);
    q.Take();
    ASSERT_EQ(q.taps.size(), 1u);
    ASSERT_TRUE(q.taps[0].screenPoint);
    // The middle of the window point: half a point is a screen pixel.
    EXPECT_NEAR(q.taps[0].screenPoint->x, 271, 0.01);
    EXPECT_NEAR(q.taps[0].screenPoint->y, 1439, 0.01);
    EXPECT_TRUE(q.pointer);
    EXPECT_FALSE(translate.QuitRequested());
}

TEST(SdlInput, PressOnABarIsAPointerPressWithoutATap) {
    SdlInput translate(&OnlyTheScreenTouches);
    Queued q;
    // x = 50 is left of the screen's edge at 230, so there is no screen point to tap, yet the
    // press still has to count as a pointer press.
    translate.Translate(MouseDown(50, 480), kWide, q.input);
    q.Take();
    EXPECT_TRUE(q.taps.empty());
    EXPECT_TRUE(q.pointer);
}

TEST(SdlInput, OtherButtonsAndMousePressesMadeFromTouchesAreIgnored) {
    SdlInput translate(&OnlyTheScreenTouches);
    Queued q;
    // (500, 480) is well inside the screen, so an ignored press here is due to its button or its
    // source and not to a bar.
    translate.Translate(MouseDown(500, 480, SDL_BUTTON_RIGHT), kWide, q.input);
    translate.Translate(MouseDown(500, 480, SDL_BUTTON_MIDDLE), kWide, q.input);
    translate.Translate(MouseDown(500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kWide, q.input);
    q.Take();
    EXPECT_TRUE(q.taps.empty());
    EXPECT_FALSE(q.pointer);
}

TEST(SdlInput, FingerOnTheScreenIsATapAtItsFractionOfTheWindow) {
    SdlInput translate(&OnlyTheScreenTouches);
    Queued q;
    // Half of 1000 and a quarter of 960 give (500, 240), hence x = (500 - 230) * 2 = 540 and y =
    // 1920 - 480 = 1440. Unlike a mouse press, a fraction gets no half-point shift.
    translate.Translate(FingerDown(0.5f, 0.25f, kScreen), kWide, q.input);
    q.Take();
    ASSERT_EQ(q.taps.size(), 1u);
    ASSERT_TRUE(q.taps[0].screenPoint);
    EXPECT_NEAR(q.taps[0].screenPoint->x, 540, 0.01);
    EXPECT_NEAR(q.taps[0].screenPoint->y, 1440, 0.01);
    EXPECT_TRUE(q.pointer);
}

TEST(SdlInput, TouchpadFingersAreNotTaps) {
    SdlInput translate(&OnlyTheScreenTouches);
    Queued q;
    // The middle of the window is on the screen, so what keeps this from being a tap is the device
    // id.
    translate.Translate(FingerDown(0.5f, 0.5f, kTouchpad), kWide, q.input);
    q.Take();
    EXPECT_TRUE(q.taps.empty());
    EXPECT_FALSE(q.pointer);
}

TEST(SdlInput, HintsKeepTouchesAndMousePressesApart) {
    // With either hint on, SDL would make up a second event of the other kind for one press, and
    // that press could be counted twice.
    SdlInput::SetHints();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

struct KeyCase {
    SDL_Keycode key;
    std::optional<Key> name;
};

TEST(SdlInput, KeysGoDownByTheGamesNames) {
    // SDL numbers the keypad digits 1 to 9 and then 0, so keypad 0 does not follow from the
    // arithmetic that serves 1 to 9 and has its own row. Keys without a game name must give an
    // empty result, not an empty string.
    const KeyCase cases[] = {
        {SDLK_a, "A"},        {SDLK_m, "M"},      {SDLK_z, "Z"},          {SDLK_0, "0"},
        {SDLK_9, "9"},        {SDLK_KP_1, "1"},   {SDLK_KP_9, "9"},       {SDLK_KP_0, "0"},
        {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"},
        {SDLK_RETURN, std::nullopt}, {SDLK_F1, std::nullopt}, {SDLK_LSHIFT, std::nullopt},
        {SDLK_KP_PLUS, std::nullopt},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(KeyName(c.key), c.name) << SDL_GetKeyName(c.key);
}

TEST(SdlInput, KeyPressesReachTheFrameOnceAndRepeatsDoNot) {
    SdlInput translate(&OnlyTheScreenTouches);
    Input input;
    translate.Translate(KeyDown(SDLK_q), kWide, input);
    translate.Translate(KeyDown(SDLK_w, 1), kWide, input);
    translate.Translate(KeyDown(SDLK_RETURN), kWide, input);
    // Keys queued by Translate become visible with this call; the second BeginFrame further down
    // must clear them again.
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressedThisFrame("Q"));
    EXPECT_FALSE(input.KeyPressedThisFrame("W"));
    EXPECT_FALSE(translate.QuitRequested());
    input.BeginFrame();
    EXPECT_FALSE(input.KeyPressedThisFrame("Q"));
}

// Out of sight: minimised or hidden (a web page's visibility), until shown or restored.
TEST(SdlInput, TheWindowIsHiddenFromHidingOrMinimisingUntilShownOrRestored) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    };
    // Each list is sent in order to a fresh SdlInput, and the flag is the state expected after its
    // last event. The empty list fixes the starting state: not hidden.
    const std::pair<std::vector<Uint8>, bool> cases[] = {
        {{}, false},
        {{SDL_WINDOWEVENT_HIDDEN}, true},
        {{SDL_WINDOWEVENT_MINIMIZED}, true},
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, false},
        // Moving, resizing or losing the focus leave a hidden window hidden.
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESIZED}, true},
    };
    for (const auto& [events, hidden] : cases) {
        // A new translator for each row, so that a window hidden by one list cannot affect the
        // next.
        SdlInput translate(&OnlyTheScreenTouches);
        Input input;
        for (Uint8 what : events) translate.Translate(windowEvent(what), kWide, input);
        EXPECT_EQ(translate.Hidden(), hidden) << events.size() << " events";
        EXPECT_FALSE(translate.QuitRequested());
    }
}

TEST(SdlInput, EscapeAndClosingTheWindowAskToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    // A resize shares its event type with a close, so this row catches code that looks at the type
    // and not at the window event inside.
    const std::pair<SDL_Event, bool> cases[] = {
        {KeyDown(SDLK_ESCAPE), true}, {quit, true}, {close, true}, {resized, false}, {KeyDown(SDLK_SPACE), false}};
    for (const auto& [event, quits] : cases) {
        SdlInput translate(&OnlyTheScreenTouches);
        Input input;
        translate.Translate(event, kWide, input);
        EXPECT_EQ(translate.QuitRequested(), quits) << "event type " << event.type;
    }
    SdlInput translate(&OnlyTheScreenTouches);
    Input input;
    translate.Translate(KeyDown(SDLK_ESCAPE), kWide, input);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressedThisFrame("Escape"));  // the game sees the key too
}

// The renderer's picture and the input's reading of it agree: a press on the pixels where a card
// is drawn hits that card, whatever the window's shape.
class PressWhereDrawn : public ::testing::TestWithParam<std::pair<int, int>> {};

// Draws the card, finds its box by colour in the pixels, then sends points in and around that box
// back through ToScreen and HitTest. Nothing here computes where the card should be, so the
// drawing and the input are checked against each other.
TEST_P(PressWhereDrawn, HitsTheCardDrawnThere) {
    auto [width, height] = GetParam();
    TestEngine game;
    Node* card = nullptr;
    // The builder passes the card out through the captured pointer, which the hit checks later
    // compare with.
    game.StartScene("Fit", [&card](Scene& s) {
        card = s.CreateRoot("Card");
        card->SetLocalPosition({-250, 400, 0});
        card->SetSize({200, 300});
        card->SetCatchesTaps(true);
        card->AddBehaviour<Image>("", Color{0.2f, 0.6f, 1.0f, 1});
    });
    SoftwareCanvas canvas(width, height);
    ASSERT_TRUE(canvas.Valid());
    canvas.Draw(game.engine());

    // Starting values that any match replaces; if no pixel matches, `right` stays -1 and the
    // assertion after the loop stops the test.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            SDL_Color c = canvas.PixelAt(x, y);
            // The card's colour in bytes: 0.2 * 255 = 51, 0.6 * 255 = 153 and 1.0 * 255 = 255. The
            // match is exact, so an edge pixel blended with the background would not widen the
            // box.
            if (c.r == 51 && c.g == 153 && c.b == 255)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "the card was not drawn";
    // The canvas has one pixel per window point, so pixel positions serve directly as window
    // points.
    WindowGeometry geometry{width, height, width, height};
    auto hit = [&](int x, int y) -> Node* {
        // Half a pixel is added to aim at the pixel's middle, as for a mouse press.
        std::optional<Vec2> point = geometry.ToScreen({x + 0.5f, y + 0.5f});
        return point ? game->HitTest(*point) : nullptr;
    };
    EXPECT_EQ(hit((left + right) / 2, (top + bottom) / 2), card);
    // One pixel inside and three outside leave room for rounding, since a card edge rarely falls
    // on a whole pixel: at 333 x 777 the scale is 333 / 1080, about 0.308, and the 200-wide card
    // spans about 61.7 pixels.
    EXPECT_EQ(hit(left + 1, top + 1), card);
    EXPECT_EQ(hit(right - 1, bottom - 1), card);
    EXPECT_EQ(hit(left - 3, (top + bottom) / 2), nullptr);
    EXPECT_EQ(hit(right + 3, (top + bottom) / 2), nullptr);
    EXPECT_EQ(hit((left + right) / 2, top - 3), nullptr);
    EXPECT_EQ(hit((left + right) / 2, bottom + 3), nullptr);
}

// The shapes cover an exact fit, bars at the sides (900 x 700), bars above and below (500 x 1300)
// and an odd size with a fractional scale.
INSTANTIATE_TEST_SUITE_P(WindowShapes, PressWhereDrawn,
                         ::testing::Values(std::pair{540, 960}, std::pair{900, 700}, std::pair{500, 1300},
                                           std::pair{333, 777}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.first) + "x" + std::to_string(testCase.param.second);
                         });

}  // namespace
