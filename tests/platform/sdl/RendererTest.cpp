// The renderer on a software canvas: what lands on which pixel. The screen is 1080 x 1920; a world
// point (x, y) with the default camera is pixel (540 + x, 960 - y) of the picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace platform;
using namespace platform::sdl;
using testing_support::TestEngine;

namespace {

// Builds small scenes, draws them on an off-screen canvas and checks single pixels or counts
// pixels within a region. The fixture owns the engine, the canvas and one root node, and reads the
// background colour from the renderer, so "nothing drawn" can be tested without fixing that colour
// here. A drawing shows the scene as it stands at the call to Draw, so tests change a node, draw
// again and compare. The window and font tests stand apart because they need canvases of other
// sizes or with other fonts.
constexpr Color kCardBlue{0.2f, 0.6f, 1.0f, 1};  // exactly (51, 153, 255)

bool Same(SDL_Color a, SDL_Color b, int tolerance = 0) {
    // Alpha is left out of the comparison. The tolerance applies to each channel separately and
    // absorbs the rounding of blends and rotated edges.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(SDL_Color c) { return fmt::format("({},{},{})", c.r, c.g, c.b); }

class RendererTest : public ::testing::Test {
protected:
    TestEngine game;
    SoftwareCanvas canvas{1080, 1920};
    // Set by the scene callback in SetUp and not owned by the fixture.
    Node* root = nullptr;
    SDL_Color background{};

    void SetUp() override {
        // Kept in SetUp because a failed assertion here also skips the test body, which could not
        // draw without a canvas.
        ASSERT_TRUE(canvas.Valid());
        game.StartScene("Shot", [this](Scene& s) { root = s.CreateRoot("Field"); });
        Color bg = canvas.GetRenderer()->Background();
        background = {Uint8(std::lround(bg.r * 255)), Uint8(std::lround(bg.g * 255)), Uint8(std::lround(bg.b * 255)), 255};
    }

    Node* AddImage(const char* name, Vec3 position, Vec2 size, Color color, Node* parent = nullptr) {
        // Without a parent the image goes under the fixture's root. Siblings are drawn in the
        // order they are created, which the overlap test relies on.
        Node* node = (parent ? parent : root)->CreateChild(name);
        node->SetLocalPosition(position);
        node->SetSize(size);
        node->AddBehaviour<Image>("", color);
        return node;
    }

    SDL_Color Pixel(int x, int y) { return canvas.PixelAt(x, y); }

    // Pixels of the rectangle (x0..x1, y0..y1) that `test` accepts.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(SDL_Color)>& test) {
        int n = 0;
        // The right and bottom limits are excluded, so a rectangle given by its edges is counted
        // exactly once: 340 to 740 is 400 columns.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(canvas.PixelAt(x, y));
        return n;
    }
};

TEST_F(RendererTest, ImageCoversItsRectangleInItsColour) {
    // The centre falls on pixel (640, 760), so the card spans x 490 to 790 and y 660 to 860; the
    // probes below lie a few pixels either side of those edges.
    AddImage("Card", {100, 200}, {300, 200}, kCardBlue);
    canvas.Draw(game.engine());
    SDL_Color blue{51, 153, 255, 255};
    EXPECT_TRUE(Same(Pixel(640, 760), blue)) << Show(Pixel(640, 760));
    EXPECT_TRUE(Same(Pixel(492, 662), blue));   // just inside the top-left corner
    EXPECT_TRUE(Same(Pixel(787, 857), blue));   // just inside the bottom-right corner
    EXPECT_TRUE(Same(Pixel(795, 760), background));
    EXPECT_TRUE(Same(Pixel(640, 865), background));
}

struct HiddenCase {
    const char* title;
    // Receives the image and its parent, since some ways of hiding act on the node itself and
    // others reach it from above.
    std::function<void(Node& image, Node& parent)> hide;
};

class RendererHidden : public RendererTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(RendererHidden, DrawsNothing) {
    Node* parent = root->CreateChild("Window");
    Node* image = AddImage("Panel", {0, 0}, {400, 400}, kCardBlue, parent);
    GetParam().hide(*image, *parent);
    canvas.Draw(game.engine());
    // The region is exactly the 400 by 400 pixels the panel would cover around the screen centre.
    EXPECT_EQ(Count(340, 760, 740, 1160, [&](SDL_Color c) { return !Same(c, background); }), 0) << GetParam().title;
}

// A single zero axis is enough to hide a node: the third case keeps its width and loses only its
// height.
INSTANTIATE_TEST_SUITE_P(
    Ways, RendererHidden,
    ::testing::Values(HiddenCase{"scale zero", [](Node& i, Node&) { i.SetLocalScale(0); }},
                      HiddenCase{"parent at scale zero", [](Node&, Node& p) { p.SetLocalScale(0); }},
                      HiddenCase{"zero height only", [](Node& i, Node&) { i.SetLocalScale({1, 0, 1}); }},
                      HiddenCase{"inactive parent", [](Node&, Node& p) { p.SetActive(false); }},
                      HiddenCase{"image disabled", [](Node& i, Node&) { i.GetBehaviour<Image>()->SetEnabled(false); }},
                      HiddenCase{"panel group at alpha zero", [](Node&, Node& p) { p.AddBehaviour<PanelGroup>(0.0f); }},
                      HiddenCase{"fill amount zero", [](Node& i, Node&) { i.GetBehaviour<Image>()->SetFillAmount(0); }}));

TEST_F(RendererTest, LaterNodesDrawOnTopAndTheOverlayOverTheWorld) {
    Node* hud = game->ActiveScene()->CreateRoot("Hud");  // created after the field, drawn after it anyway
    hud->SetLayer(DrawLayer::Overlay);
    // The overlay comes first in scene order, yet draws over the world.
    auto& roots = game->ActiveScene()->Roots();
    ASSERT_EQ(roots.back().get(), hud);
    // Overlay positions count in screen pixels from the bottom-left corner, so (540, 960) is the
    // same spot as the world's origin.
    AddImage("Coin", {540, 960}, {100, 100}, {1, 0, 0, 1}, hud);        // screen centre, in pixels
    AddImage("Under", {0, 0}, {300, 300}, {0, 1, 0, 1});
    // Under spans x 390 to 690 and Over 450 to 750. Pixel 420 therefore shows green alone, and
    // pixel 650 lies in both and shows the later, blue one.
    AddImage("Over", {60, 0}, {300, 300}, {0, 0, 1, 1});
    root->SetParent(nullptr);
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(540, 960), {255, 0, 0, 255}));
    EXPECT_TRUE(Same(Pixel(420, 960), {0, 255, 0, 255}));
    EXPECT_TRUE(Same(Pixel(650, 960), {0, 0, 255, 255}));

    // Moving the overlay root ahead of the field in scene order changes nothing.
    Node* field2 = game->ActiveScene()->CreateRoot("Later");
    // This root is created after the overlay and its yellow square covers the same centre pixels,
    // yet the red coin must still win.
    AddImage("Cover", {0, 0}, {100, 100}, {1, 1, 0, 1}, field2);
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(540, 960), {255, 0, 0, 255}));
}

TEST_F(RendererTest, RotationTurnsTheRectangleAndFillClipsIt) {
    Node* bar = AddImage("Bar", {0, 0}, {600, 40}, kCardBlue);
    bar->SetLocalRotation({0, 0, 90});
    canvas.Draw(game.engine());
    // Turned upright, the bar is 40 wide and 600 high, so 250 above the centre is inside it and
    // 250 to the right is not.
    EXPECT_TRUE(Same(Pixel(540, 960 - 250), {51, 153, 255, 255}, 2)) << Show(Pixel(540, 710));
    EXPECT_TRUE(Same(Pixel(540 + 250, 960), background));

    bar->SetLocalRotation({0, 0, 0});
    bar->GetBehaviour<Image>()->SetFillAmount(0.5f);  // from the left: -300..0 shows
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(540 - 150, 960), {51, 153, 255, 255}));
    EXPECT_TRUE(Same(Pixel(540 + 150, 960), background));

    bar->SetLocalScale({-1, 1, 1});  // mirrored: the fill starts from the node's own left, now on the right
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(540 + 150, 960), {51, 153, 255, 255}, 2)) << Show(Pixel(690, 960));
    EXPECT_TRUE(Same(Pixel(540 - 150, 960), background));
    // The mirroring has to be undone before the next fill methods are tried, because their
    // expected sides assume an unmirrored node.
    bar->SetLocalScale(1);

    bar->GetBehaviour<Image>()->SetFillMethod(FillMethod::Vertical);
    // A square gives both halves and all four quarters room for a probe 50 pixels from the centre.
    // The fill amount is still 0.5 from above.
    bar->SetSize({200, 200});
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(540, 960 + 50), {51, 153, 255, 255}));  // the bottom half
    EXPECT_TRUE(Same(Pixel(540, 960 - 50), background));

    // Half of a clockwise turn covers the two right-hand quarters and leaves both left-hand ones
    // empty.
    bar->GetBehaviour<Image>()->SetFillMethod(FillMethod::Radial);  // clockwise from twelve o'clock
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(540 + 50, 960 - 50), {51, 153, 255, 255}));  // upper right
    EXPECT_TRUE(Same(Pixel(540 + 50, 960 + 50), {51, 153, 255, 255}));  // lower right
    EXPECT_TRUE(Same(Pixel(540 - 50, 960 + 50), background));            // lower left
    EXPECT_TRUE(Same(Pixel(540 - 50, 960 - 50), background));            // upper left
}

// Rounded rectangles are drawn as plain fills plus corner pieces: every pixel must still match
// the shape built whole at its size, blended over the background.
struct RoundedCase {
    const char* title;
    Vec2 size;
    float radius;
    float alpha;
    float fill;  // from the left
};

class RendererRounded : public RendererTest, public ::testing::WithParamInterface<RoundedCase> {};

TEST_P(RendererRounded, MatchesTheWholeShapePixelForPixel) {
    const RoundedCase& c = GetParam();
    Node* card = AddImage("Card", {0, 0}, c.size, {kCardBlue.r, kCardBlue.g, kCardBlue.b, c.alpha});
    card->GetBehaviour<Image>()->SetCornerRadius(c.radius);
    // Full cases leave the fill amount untouched, so they test an image on which it was never set.
    if (c.fill < 1) card->GetBehaviour<Image>()->SetFillAmount(c.fill);
    canvas.Draw(game.engine());
    int w = static_cast<int>(c.size.x), h = static_cast<int>(c.size.y);
    // The reference: the shape built in one piece, of which only the alpha is used as coverage.
    SurfacePtr shape = ShapeCache::Build(w, h, static_cast<int>(c.radius), 1);
    ASSERT_TRUE(shape);
    // Odd sizes put the edge on half a pixel. For 301 by 97 it lies at 389.5 and 911.5, and lround
    // takes both upwards to 390 and 912.
    int left = static_cast<int>(std::lround(540 - w / 2.0f)), top = static_cast<int>(std::lround(960 - h / 2.0f));
    // The cut is rounded to whole columns. At 0.9 of 300 it falls at 270, inside the right-hand
    // corners that begin at 260.
    int shown = static_cast<int>(std::lround(c.fill * w));
    int wrong = 0;
    // Two extra pixels on each side catch drawing that spills over the edge; their coverage stays
    // zero, so the background is expected there.
    for (int y = -2; y < h + 2; ++y)
        for (int x = -2; x < w + 2; ++x) {
            float coverage = 0;
            if (x >= 0 && y >= 0 && x < shown && y < h) {
                // The pitch is in bytes, so the row is found through a byte pointer before it is
                // read as 32-bit pixels with alpha in the top byte.
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shape->pixels) + y * shape->pitch);
                coverage = static_cast<float>(row[x] >> 24) / 255;
            }
            float a = coverage * c.alpha;
            // The card's colour (51, 153, 255) is laid over the background by the shape's coverage
            // times the image's alpha.
            SDL_Color expected{Uint8(std::lround(background.r + (51 - background.r) * a)),
                               Uint8(std::lround(background.g + (153 - background.g) * a)),
                               Uint8(std::lround(background.b + (255 - background.b) * a)), 255};
            SDL_Color got = Pixel(left + x, top + y);
            // All wrong pixels are counted but only the first five are written out, so a misplaced
            // shape does not flood the log.
            if (!Same(got, expected, 3) && wrong++ < 5)
                ADD_FAILURE() << "at (" << x << "," << y << ") " << Show(got) << " not " << Show(expected);
        }
    EXPECT_EQ(wrong, 0);
}

// A radius of 30 on a height of 60 leaves no straight piece on the left and right sides. The last
// two cases cut the shape, once between the corners and once through them.
INSTANTIATE_TEST_SUITE_P(Cases, RendererRounded,
                         ::testing::Values(RoundedCase{"Opaque", {300, 200}, 24, 1, 1},
                                           RoundedCase{"Translucent", {300, 200}, 24, 0.5f, 1},
                                           RoundedCase{"OddSizes", {301, 97}, 30, 1, 1},
                                           RoundedCase{"RadiusHalfTheHeight", {200, 60}, 30, 1, 1},
                                           RoundedCase{"FilledHalfFromTheLeft", {300, 200}, 40, 1, 0.5f},
                                           RoundedCase{"FilledIntoTheRightCorners", {300, 200}, 40, 0.7f, 0.9f}),
                         [](const auto& test) { return std::string(test.param.title); });

TEST_F(RendererTest, PanelGroupAlphaMultipliesDownTheTree) {
    Node* window = root->CreateChild("Window");
    window->AddBehaviour<PanelGroup>(0.5f);
    Node* inner = window->CreateChild("Inner");
    inner->AddBehaviour<PanelGroup>(0.5f);
    AddImage("Panel", {0, 0}, {200, 200}, {1, 1, 1, 1}, inner);
    canvas.Draw(game.engine());
    SDL_Color c = Pixel(540, 960);
    // The groups multiply, 0.5 * 0.5 = 0.25, so a quarter of white lies over three quarters of the
    // background.
    auto expected = [&](Uint8 bg) { return Uint8(std::lround(0.25 * 255 + 0.75 * bg)); };
    EXPECT_TRUE(Same(c, {expected(background.r), expected(background.g), expected(background.b), 255}, 2)) << Show(c);
}

TEST_F(RendererTest, ButtonThatCannotBeUsedShowsItsImageGreyed) {
    Node* node = AddImage("BuyButton", {0, 0}, {300, 120}, {0.1f, 0.8f, 0.2f, 1});
    auto* button = node->AddBehaviour<Button>();
    canvas.Draw(game.engine());
    SDL_Color usable = Pixel(540, 960);
    button->SetInteractable(false);
    canvas.Draw(game.engine());
    SDL_Color greyed = Pixel(540, 960);
    EXPECT_FALSE(Same(usable, greyed, 10)) << Show(usable) << Show(greyed);
    // The gap between the strongest and weakest channel measures how colourful a pixel is. It is
    // about 178 for the usable green and must shrink when the button is greyed.
    EXPECT_LT(std::max({greyed.r, greyed.g, greyed.b}) - std::min({greyed.r, greyed.g, greyed.b}),
              std::max({usable.r, usable.g, usable.b}) - std::min({usable.r, usable.g, usable.b}));
}

TEST_F(RendererTest, TextLabelDrawsItsTextInsideItsRectangle) {
    Node* label = root->CreateChild("LevelText");
    label->SetSize({600, 120});
    label->AddBehaviour<Text>("Level 3", 64.0f)->SetColor({1, 1, 1, 1});
    canvas.Draw(game.engine());
    // The region is the label's own rectangle, 600 by 120 round the centre. The tolerance of 8
    // leaves out the faintest edge pixels of the letters.
    int inked = Count(240, 900, 840, 1020, [&](SDL_Color c) { return !Same(c, background, 8); });
    EXPECT_GT(inked, 400);
    // No tolerance here: nothing at all may be drawn above row 850.
    EXPECT_EQ(Count(0, 0, 1080, 850, [&](SDL_Color c) { return !Same(c, background); }), 0);

    // Left alignment moves the ink to the rectangle's left side.
    label->GetBehaviour<Text>()->SetAlignment(TextAlignment::Left);
    canvas.Draw(game.engine());
    // Ink must appear in the first 160 columns, and the check below wants the last 140 empty,
    // which centred or stretched text could not both satisfy.
    EXPECT_GT(Count(240, 900, 400, 1020, [&](SDL_Color c) { return !Same(c, background, 8); }), 100);
    EXPECT_EQ(Count(700, 900, 840, 1020, [&](SDL_Color c) { return !Same(c, background); }), 0);
}

// Judges by the gap between the strongest and weakest channel: white, grey and black give 0, so
// plain white text does not count however bright it is.
bool Colourful(SDL_Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60; }

TEST_F(RendererTest, EmojiPictureDrawsInColourAndFitsItsRectangle) {
    Node* portrait = root->CreateChild("Icon");
    portrait->SetSize({240, 240});
    portrait->AddBehaviour<Image>("emoji:🐉");
    canvas.Draw(game.engine());
    // The node's rectangle is x 420 to 660 and y 840 to 1080; the check below allows five rows
    // above it before any stray pixel fails.
    EXPECT_GT(Count(420, 840, 660, 1080, Colourful), 3000);
    EXPECT_EQ(Count(0, 0, 1080, 835, [&](SDL_Color c) { return !Same(c, background); }), 0);
}

TEST_F(RendererTest, LabelMixesPlainTextAndColourEmoji) {
    Node* label = root->CreateChild("Coins");
    label->SetSize({600, 120});
    label->AddBehaviour<Text>("x12 💰", 64.0f)->SetColor({1, 1, 1, 1});
    canvas.Draw(game.engine());
    // White digits and a coloured bag: both kinds of ink appear.
    EXPECT_GT(Count(240, 900, 840, 1020, Colourful), 300);
    // Near-white in all three channels, so that these pixels stand for the digits and not for the
    // coloured picture.
    EXPECT_GT(Count(240, 900, 840, 1020, [](SDL_Color c) { return c.r > 240 && c.g > 240 && c.b > 240; }), 100);
}

TEST_F(RendererTest, TextIsRenderedOnceWhileItStaysTheSame) {
    Node* label = root->CreateChild("Count");
    label->SetSize({400, 100});
    auto* text = label->AddBehaviour<Text>("10", 48.0f);
    canvas.Draw(game.engine());
    // Taken after the first drawing, so it already includes the picture of "10"; five more
    // drawings of the same text must not add to it.
    std::size_t held = canvas.GetRenderer()->CachedPictures();
    for (int i = 0; i < 5; ++i) canvas.Draw(game.engine());
    EXPECT_EQ(canvas.GetRenderer()->CachedPictures(), held);
    // A counter counting up leaves no pile of old pictures behind.
    for (int i = 11; i < 40; ++i) {
        text->SetText(std::to_string(i));
        canvas.Draw(game.engine());
    }
    // 29 different texts were drawn. A small surplus is allowed, but a cache that kept each of
    // them would stand at 29 above the mark.
    EXPECT_LE(canvas.GetRenderer()->CachedPictures(), held + 3);
}

TEST_F(RendererTest, SliderShowsItsFillOverItsTrack) {
    Node* bar = root->CreateChild("Progress");
    bar->SetSize({800, 40});
    // The range is 0 to 4 and the value 1. The bar spans x 140 to 940, so its fill ends at 340:
    // pixel 290 is red, while 540 and 890 show the track.
    auto* slider = bar->AddBehaviour<Slider>(0.0f, 4.0f, 1.0f);  // a quarter
    slider->SetFillColor({1, 0, 0, 1});
    slider->SetBackgroundColor({0, 0, 1, 1});
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(540 - 250, 960), {255, 0, 0, 255}));
    EXPECT_TRUE(Same(Pixel(540, 960), {0, 0, 255, 255}));
    EXPECT_TRUE(Same(Pixel(540 + 350, 960), {0, 0, 255, 255}));
}

TEST_F(RendererTest, ParticlesDrawWhereTheyFly) {
    Node* fx = root->CreateChild("DeathFX");
    ParticleBurst still;
    // Without speed and gravity the particles stay on their node, which makes their pixel
    // predictable: (-200, 100) is (340, 860).
    still.speed = 0;
    still.gravity = 0;
    still.size = 40;
    still.count = 3;
    still.color = {1, 0, 0, 1};
    auto* effect = fx->AddBehaviour<ParticleEffect>(still);
    fx->SetLocalPosition({-200, 100});
    effect->Play();
    // No frame runs between Play and this drawing, so the burst has to be there as soon as Play
    // returns; after Stop it must be gone just as promptly.
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(340, 860), {255, 0, 0, 255})) << Show(Pixel(340, 860));
    effect->Stop();
    canvas.Draw(game.engine());
    EXPECT_TRUE(Same(Pixel(340, 860), background));
}

TEST(RendererWindow, ScreenIsFittedIntoAnotherOutputKeepingItsProportions) {
    // A square window: the portrait screen is half its height wide, centred, with black bars.
    TestEngine game;
    game.StartScene("Shot", [](Scene& s) {
        Node* sky = s.CreateRoot("Sky");
        // The sky would reach across the whole window, so black at the sides shows that drawing is
        // cut off at the screen's edges.
        sky->SetSize({5000, 5000});  // far larger than the screen
        sky->AddBehaviour<Image>("", kCardBlue);
        Node* corner = s.CreateRoot("Corner");
        corner->SetLayer(DrawLayer::Overlay);
        corner->SetLocalPosition({50, 50});  // 100 x 100 in the bottom-left screen corner
        corner->AddBehaviour<Image>("", Color{1, 0, 0, 1});
    });
    SoftwareCanvas canvas(1920, 1920);
    canvas.Draw(game.engine());
    // fit = 1920 / 1920 = 1; the 1080-wide screen spans x 420..1500.
    EXPECT_TRUE(Same(canvas.PixelAt(100, 960), {0, 0, 0, 255}));
    EXPECT_TRUE(Same(canvas.PixelAt(1800, 960), {0, 0, 0, 255}));
    EXPECT_TRUE(Same(canvas.PixelAt(960, 960), {51, 153, 255, 255}));
    // Five pixels in from the screen's left edge and five up from its bottom. The next probe is
    // just left of that edge and must fall on the black bar.
    EXPECT_TRUE(Same(canvas.PixelAt(425, 1915), {255, 0, 0, 255}));
    EXPECT_TRUE(Same(canvas.PixelAt(415, 1915), {0, 0, 0, 255}));

    // The proportions match, so there are no bars and the scale is 0.5: the red corner shrinks to
    // 50 by 50 pixels, with 25 inside it and 60 outside.
    SoftwareCanvas small(540, 960);  // half size: everything at half scale
    small.Draw(game.engine());
    EXPECT_TRUE(Same(small.PixelAt(25, 935), {255, 0, 0, 255}));
    EXPECT_TRUE(Same(small.PixelAt(60, 935), {51, 153, 255, 255}));
}

TEST(RendererFonts, MissingFontsDrawNoTextAndWriteOneErrorLine) {
    TestEngine game;
    game.StartScene("Shot", [](Scene& s) {
        Node* label = s.CreateRoot("Label");
        label->SetSize({600, 200});
        label->AddBehaviour<Text>("Level 3 🐉", 64.0f);
        s.CreateRoot("Icon")->AddBehaviour<Image>("emoji:🐉");
    });
    // Created before the canvas, so that an error is caught whether it is written while the canvas
    // is set up or during a drawing.
    LogCapture log;
    SoftwareCanvas canvas(1080, 1920, FontFiles{"/nowhere/Sans.ttf", "/nowhere/Sans-Bold.ttf", "/nowhere/Emoji.ttf"});
    ASSERT_TRUE(canvas.Valid());
    canvas.Draw(game.engine());
    // The second drawing meets the same missing fonts again and must not write another line.
    canvas.Draw(game.engine());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("/nowhere/Emoji.ttf"));
    // A corner pixel stands in for the background, as this test has no fixture to read it from the
    // renderer.
    SDL_Color first = canvas.PixelAt(0, 0);
    int drawn = 0;
    // The region reaches past the label's 600 by 200 rectangle on all sides, so any ink from the
    // text or the icon at the centre would be counted.
    for (int y = 700; y < 1200; ++y)
        for (int x = 200; x < 880; ++x) drawn += !Same(canvas.PixelAt(x, y), first);
    EXPECT_EQ(drawn, 0);
}

}  // namespace
