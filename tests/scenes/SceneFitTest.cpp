// Every scene of the game laid out on every phone shape from 3:4 (a tablet: the 9:16 screen
// between bars) to 9:21, with the real faces: no text and no picture is cut by the screen's
// edges (the splash's title once read "eck Heroe" on a tall phone), and on the smallest phone
// (360 x 640 CSS pixels, three screen pixels a CSS pixel) every text is at least 12 CSS pixels
// and every emoji picture at least 16, the consent form, the app-open ad, the tutorial's hints
// and the settings row included.
//
// A label is measured as the renderer draws it (platform/sdl/Renderer.cpp): its pixel size from
// its font size and the node's scale on the screen, its block rendered by the text cache with the
// same faces (shrunk to its box's width when it shrinks to fit), placed by its alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <SDL.h>

#include "app/Driver.h"
#include "app/LogPrinter.h"
#include "app/ScriptRunner.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/KeptFile.h"
#include "platform/Random.h"
#include "platform/Node.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "scenes/GameSceneList.h"
#include "shell/SceneNames.h"
#include "scenes/SettingsMenuScene.h"
#include "support/TestEngine.h"

namespace {

using platform::Node;
using platform::Vec2;
using platform::Vec3;

struct Rect {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void Add(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Inside(Vec2 screen, float slack) const {
        return min.x >= -slack && min.y >= -slack && max.x <= screen.x + slack && max.y <= screen.y + slack;
    }
    bool Outside(Vec2 screen) const { return max.x <= 0 || max.y <= 0 || min.x >= screen.x || min.y >= screen.y; }
};

std::string Describe(const Rect& r) { return fmt::format("x {:.0f}..{:.0f}, y {:.0f}..{:.0f}", r.min.x, r.max.x, r.min.y, r.max.y); }

// What one drawn element covers on the screen (pixels, origin bottom-left) and how large it is.
struct Drawn {
    const Node* node;
    bool text;          // a label (else an emoji picture)
    std::string what;   // the text or the emoji
    Rect rect;
    float pixelSize;    // a label's text size after shrinking; an emoji's smaller side
};

// The elements the player sees in the loaded scenes: labels with text and emoji pictures, of
// active nodes that are not squeezed to nothing or faded out.
class Layout {
public:
    Layout() : _surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (_surface) _target.reset(SDL_CreateSoftwareRenderer(_surface.get()));
        if (_target) _texts = std::make_unique<platform::sdl::TextCache>(_target.get(), _fonts);
    }
    bool Valid() const { return _texts != nullptr; }

    std::vector<Drawn> Measure(platform::Engine& engine) {
        std::vector<Drawn> drawn;
        const platform::Camera& camera = engine.MainCamera();
        const float worldPixels = camera.ScreenSize().y / (2 * camera.OrthographicSize());
        engine.ForEachNode(
            [&](Node& node) {
                if (node.IsDestroyPending()) return;
                const float alpha = platform::PanelGroup::InheritedAlpha(node);
                if (alpha <= 0) return;
                const bool overlay = node.Layer() == platform::DrawLayer::Overlay;
                const platform::Affine2D m = node.WorldMatrix();
                const float det = m.a * m.d - m.b * m.c, axis = std::hypot(m.a, m.b);
                if (std::fabs(det) < 1e-9f || axis < 1e-9f) return;
                const float k = overlay ? 1 : worldPixels;
                const float scaleX = k * axis, scaleY = k * std::fabs(det) / axis;
                auto toScreen = [&](Vec2 local) {
                    Vec3 p = m.Apply({local.x, local.y, 0});
                    return overlay ? p : camera.WorldToScreenPoint(p);
                };
                const Vec2 size = node.Size();
                for (auto& behaviour : node.Behaviours()) {
                    if (!behaviour->Enabled()) continue;
                    if (auto* image = dynamic_cast<const platform::Image*>(behaviour.get())) {
                        if (image->Emoji().empty() || image->GetColor().a * alpha <= 0 || image->FillAmount() <= 0) continue;
                        Rect rect;
                        for (float sx : {-0.5f, 0.5f})
                            for (float sy : {-0.5f, 0.5f}) rect.Add(toScreen({sx * size.x, sy * size.y}));
                        drawn.push_back({&node, false, std::string(image->Emoji()), rect,
                                         std::min(size.x * scaleX, size.y * scaleY)});
                    } else if (auto* text = dynamic_cast<const platform::Text*>(behaviour.get())) {
                        if (text->GetText().empty() || text->GetColor().a * alpha <= 0) continue;
                        if (auto label = MeasureLabel(*text, size, scaleX, scaleY)) {
                            Rect rect;
                            for (float sx : {-0.5f, 0.5f})
                                for (float sy : {-0.5f, 0.5f})
                                    rect.Add(toScreen({label->x + sx * label->width, sy * label->height}));
                            drawn.push_back({&node, true, text->GetText(), rect, label->pixelSize});
                        }
                    }
                }
            },
            false);
        _texts->EndFrame();
        return drawn;
    }

private:
    struct Label {
        float x, width, height;  // node units: the block's centre along x, its size
        float pixelSize;
    };

    // The label's block as Renderer::DrawNode makes and places it.
    std::optional<Label> MeasureLabel(const platform::Text& text, Vec2 size, float scaleX, float scaleY) {
        platform::sdl::TextStyle style;
        style.pixelSize = static_cast<int>(std::lround(text.FontSize() * scaleY));
        if (style.pixelSize < 2) return std::nullopt;
        style.bold = text.Bold();
        style.wrapWidth = text.Wrap() ? std::max(1, static_cast<int>(std::lround(size.x * scaleX))) : 0;
        style.alignment = text.Alignment();
        if (const auto& outline = text.Outline())
            style.outlineWidth = std::max(1, static_cast<int>(std::lround(outline->width * scaleY)));
        if (const auto& shadow = text.Shadow()) {
            style.shadow = true;
            style.shadowX = static_cast<int>(std::lround(shadow->offset.x * scaleX));
            style.shadowY = static_cast<int>(std::lround(-shadow->offset.y * scaleY));
        }
        const platform::sdl::CachedTexture* block = _texts->Text(text.GetText(), style);
        if (!block->texture) return std::nullopt;
        if (const float room = size.x * scaleX; text.ShrinkToFit() && !text.Wrap() && room > 0 && block->width > room) {
            const float fit = room / static_cast<float>(block->width);
            style.pixelSize = std::max(2, static_cast<int>(std::floor(style.pixelSize * fit)));
            if (style.outlineWidth > 0) style.outlineWidth = std::max(1, static_cast<int>(std::lround(style.outlineWidth * fit)));
            block = _texts->Text(text.GetText(), style);
            if (!block->texture) return std::nullopt;
        }
        const float width = block->width / scaleX, height = block->height / scaleY;
        const float x = text.Alignment() == platform::TextAlignment::Left    ? (width - size.x) / 2
                        : text.Alignment() == platform::TextAlignment::Right ? (size.x - width) / 2
                                                                             : 0;
        return Label{x, width, height, static_cast<float>(style.pixelSize)};
    }

    platform::sdl::Fonts _fonts;
    platform::sdl::SurfacePtr _surface;
    platform::sdl::RendererPtr _target;
    std::unique_ptr<platform::sdl::TextCache> _texts;
};

// A moment of the game to lay out: a scripted run of the automation runner (docs/automation.md)
// from a player who has played a few levels (past the tutorial, the Knight in the deck, level 6
// next), as the screenshots' scripts play it.
struct Moment {
    std::string name;
    std::string script;
    std::string shows;  // the scene, or the object the moment is about, grown to full size by then
};
void PrintTo(const Moment& moment, std::ostream* os) { *os << moment.name; }

// The first level won with a deck of two: three moves onto the coins, the potion and the scroll.
#define FIRST_LEVEL_WON                                                                        \
    "set-network off\nset-store deckCard_1 \"Archer\"\nload GameScene\nframes 1\ntap StartWindow\n" \
    "wait 0.3\ntap PlayerCard\nwait 0.3\ntap MoneyCard\nwait 1.5\ntap PlayerCard\nwait 0.3\n"    \
    "tap @GameScene/Field/Cards/Potion\nwait 1.5\ntap PlayerCard\nwait 0.3\n"                 \
    "tap @GameScene/Field/Cards/Scroll\n"
#define FIRST_LEVEL "set-store total_level_ 0\nset-store current_leve_ 0\n"

const Moment kMoments[] = {
    {"SplashLoading", "load SplashScene\nwait 1.0\n", "SplashScene"},
    // The consent form over the app-open ad, 1.5 s and 2 s in.
    {"SplashConsent", "load SplashScene\nwait 2.4\n", "Persistent/ConsentForm"},
    {"Entry", "load EntryScene\nwait 2.0\n", "EntryScene"},
    // The reset question over the entry screen's menu.
    {"EntryReset", "load EntryScene\nframes 1\npointer-down\nwait 1.2\ntap button:AskResetSaves\nwait 0.4\n", "EntryScene/Entry/Menu/ResetConfirm"},
    {"Map", "load MapScene\nwait 2.0\n", "MapScene"},
    // The settings panel open, a switch off, and the notice of a copy saved under it.
    {"MapSettings",
     "load MapScene\nwait 2.0\ntap button:SwitchSettingsMenu\ntap button:SwitchMusic\nwait 1.1\n"
     "tap button:SaveCopy\nframes 1\n", "MapScene/Settings/Panel"},
    // "Load a copy" asks before it replaces anything.
    {"MapReplaceQuestion",
     "load MapScene\nframes 1\ntap button:SwitchSettingsMenu\nwait 1.1\ntap button:SaveCopy\n"
     "tap button:LoadCopy\nwait 0.4\n", "MapScene/ReplaceQuestion"},
    {"Level", "load GameScene\nwait 2.0\n", "GameScene"},
    // A bonus that gives nothing ("Free pass") in the front row and, a level before, in the second.
    {"LevelFreePass", "set-store total_level_ 4\nset-store current_leve_ 4\nload GameScene\nwait 2.0\n", "GameScene"},
    {"LevelFreePassBehind", "set-store total_level_ 2\nset-store current_leve_ 2\nload GameScene\nwait 2.0\n",
     "GameScene"},
    // The settings menu's Menu button during a level: "Leave this level?".
    {"LevelLeaveQuestion",
     "load GameScene\nframes 1\ntap StartWindow\nwait 0.5\ntap button:SwitchSettingsMenu\nwait 1.2\n"
     "tap @GameScene/Settings/RestartButton\nwait 1.1\n", "GameScene/LeaveQuestion"},
    {"Win", FIRST_LEVEL FIRST_LEVEL_WON "wait 5\n", "GameScene/WinWindow"},
    // The third level won: the collection popup over the win window.
    {"WinCollection",
     "set-store total_level_ 2\nset-store current_leve_ 0\nset-store CollectionCardPercentage_ 70\n"
     "set-store \"skill_level_Shield Block\" -10\nset-store \"skill_level_Power Strike\" -10\n"
     "set-store \"skill_level_Aimed Shot\" -10\nset-store \"skill_level_Quick Step\" -10\n" FIRST_LEVEL_WON
     "wait 8\n", "GameScene/CollectCardPopup"},
    // A level-up in the fight: the choice of +1 armor or +1 damage over the field.
    {"LevelUp",
     FIRST_LEVEL "set-store character_damage_Knight 5\nset-store character_experience_Knight 35\n"
     "set-store \"skill_level_Shield Block\" -10\nset-store \"skill_level_Power Strike\" -10\n"
     "load GameScene\nframes 1\ntap StartWindow\nwait 0.3\ntap @GameScene/Field/Deck/Knight\nwait 0.3\n"
     "tap EnemyCard\nwait 2.1\n", "GameScene/UpgradeWindow"},
    {"Loss",
     "set-network off\nset-store deckCard_0 \"Archer\"\nset-store character_armor_Archer 0\n"
     "set-store character_health_Archer 2\nset-store total_level_ 8\nset-store current_leve_ 8\n"
     "set-store \"skill_level_Aimed Shot\" -10\nset-store \"skill_level_Quick Step\" -10\n"
     "load GameScene\nframes 1\ntap StartWindow\nwait 0.3\ntap PlayerCard\nwait 0.3\ntap EnemyCard\nwait 2.5\n", "GameScene/LoseWindow"},
    // A level no move can change: the stalemate notice says why.
    {"Stalemate",
     "set-network off\nset-store total_level_ 5\nset-store current_leve_ 5\nset-store character_damage_Knight 0\n"
     "set-store character_armor_Knight 60\nload GameScene\nframes 1\ntap StartWindow\nwait 0.4\n", "GameScene/StalemateNotice"},
    {"Inventory", "load InventoryScene\nwait 2.0\n", "InventoryScene"},
    // A hero selected: the details panel with its numbers and skills.
    {"InventoryDetails",
     "set-store inventoryCard_0 \"Wizard\"\nset-store character_level_Wizard 2\n"
     "set-store TotalSkillCharges_Wizard 1\nload InventoryScene\nframes 1\nwait 0.6\n"
     "tap @InventoryScene/Inventory/Collection/Slot0/Wizard\nwait 0.45\n", "InventoryScene/Details"},
    // The Knight selected with coins to spend: the details panel with the charge shop open.
    {"InventoryChargeShop",
     "set-store TutorialDopStepCompleted_0 true\nset-store total_coins_ 120\nload InventoryScene\nframes 1\n"
     "wait 0.6\ntap #Knight\nwait 0.6\n", "InventoryScene/Details/ChargeShop/BuyChargeButton"},
};

// A late player: heroes and enemies with three- and four-digit numbers (an enemy's damage passes
// 999 about level 750, its health about level 1000; a hero's health first), which a card must
// show at full size. Armor, which grows slowest, is given three digits.
#define LATE_LEVEL "set-store total_level_ 600\nset-store current_leve_ 600\n"
#define LATE_KNIGHT                                                                              \
    "set-store character_health_Knight 1250\nset-store character_damage_Knight 385\n"             \
    "set-store character_armor_Knight 621\n"
#define TOP_HEROES                                                                                \
    "set-store deckCard_1 \"Archer\"\nset-store character_health_Archer 9999\n"                     \
    "set-store character_damage_Archer 9999\nset-store character_armor_Archer 999\n"               \
    "set-store inventoryCard_0 \"Wizard\"\nset-store character_health_Wizard 8888\n"                \
    "set-store character_damage_Wizard 1250\nset-store character_armor_Wizard 112\n"

const Moment kLateMoments[] = {
    {"LateFight", LATE_LEVEL LATE_KNIGHT TOP_HEROES "load GameScene\nwait 2.0\n", "GameScene"},
    {"LateFightSelected",
     LATE_LEVEL LATE_KNIGHT TOP_HEROES "load GameScene\nframes 1\ntap StartWindow\nwait 0.3\n"
     "tap @GameScene/Field/Deck/Knight\nwait 0.3\n", "GameScene"},
    {"LaterFight", "set-store total_level_ 1200\nset-store current_leve_ 1200\n" LATE_KNIGHT TOP_HEROES
     "load GameScene\nwait 2.0\n", "GameScene"},
    {"LateInventory", LATE_KNIGHT TOP_HEROES "load InventoryScene\nwait 2.0\n", "InventoryScene"},
    {"LateWin", FIRST_LEVEL LATE_KNIGHT TOP_HEROES FIRST_LEVEL_WON "wait 5\n", "GameScene/WinWindow"},
};

// The engine of the game with a player who has played a few levels, on `display`, at `moment`.
void Play(testing_support::TestEngine& engine, const Moment& moment, Vec2 display) {
    scenes_testing::RegisterScenesForAPlayerAtLevelSix(engine);
    engine->SetKept(std::make_unique<platform::KeptFile>(engine.DataFolder() / "kept.json"));
    engine->MainCamera().SetDisplaySize(display);
    platform::Random::Seed(1);
    std::ostringstream out, err;
    app::LogPrinter printer(out);
    app::HeadlessDriver driver(60);
    app::ScriptRunner runner(engine.engine(), driver, app::RunnerSettings{}, out, err);
    const int status = runner.Run(moment.script);
    ASSERT_EQ(status, app::ScriptRunner::ExitOk) << moment.name << ": " << err.str() << out.str();
    if (moment.shows.find('/') == std::string::npos) {
        ASSERT_NE(engine->ActiveScene(), nullptr);
        EXPECT_EQ(engine->ActiveScene()->Name(), moment.shows);
        return;
    }
    const Node* shown = engine.NodeAt(moment.shows);
    ASSERT_NE(shown, nullptr) << moment.shows;
    EXPECT_TRUE(shown->ActiveInHierarchy()) << moment.shows;
    for (const Node* n = shown; n; n = n->Parent())
        EXPECT_GT(std::min(n->LocalScale().x, n->LocalScale().y), 0.99f) << moment.shows << ": " << n->Path();
}

// The map's path scrolls: its points run on past the screen's top and bottom edges, and the
// ones at an edge are cut by it, as a scrolled list's are.
bool Scrolls(const Node& node) {
    const Node* root = &node;
    while (root->Parent()) root = root->Parent();
    return root->Name() == "Map";
}

struct FitCase {
    Moment moment;
    Vec2 display;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.moment.name << " on " << c.display.x << " x " << c.display.y; }

class SceneFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SceneFit, NoTextOrPictureIsCutByTheScreensEdges) {
    const FitCase& c = GetParam();
    Layout layout;
    if (!layout.Valid()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    testing_support::TestEngine engine;
    Play(engine, c.moment, c.display);
    const Vec2 screen = engine->MainCamera().ScreenSize();
    int inside = 0;
    for (const Drawn& d : layout.Measure(engine.engine())) {
        if (Scrolls(*d.node) || d.rect.Outside(screen)) continue;  // scrolled away, not drawn
        ++inside;
        // Two pixels for rounding and the outline's antialiasing.
        EXPECT_TRUE(d.rect.Inside(screen, 2))
            << d.node->Path() << " \"" << d.what << "\" at " << Describe(d.rect) << " on a " << screen.x << " x "
            << screen.y << " screen";
    }
    EXPECT_GT(inside, 3) << "the scene's texts and pictures were found";
}

std::vector<FitCase> FitCases() {
    // 3:4 (a tablet), 9:16, 9:19.5, 9:20 and 9:21.
    const Vec2 displays[] = {{1536, 2048}, {1080, 1920}, {1080, 2340}, {1080, 2400}, {1080, 2520}};
    std::vector<FitCase> cases;
    for (const auto& moments : {std::vector<Moment>(std::begin(kMoments), std::end(kMoments)),
                                std::vector<Moment>(std::begin(kLateMoments), std::end(kLateMoments))})
        for (const Moment& moment : moments)
            for (Vec2 display : displays) cases.push_back({moment, display});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneFit, testing::ValuesIn(FitCases()),
                         [](const testing::TestParamInfo<FitCase>& shape) {
                             return fmt::format("{}_{}x{}", shape.param.moment.name, shape.param.display.x,
                                                shape.param.display.y);
                         });

// Every text and picture of every moment is checked.
class SmallestPhone : public ::testing::TestWithParam<Moment> {};

// 360 x 640 CSS pixels at a pixel ratio of 3 is a 1080 x 1920 display: three pixels a CSS pixel.
TEST_P(SmallestPhone, EveryTextIsTwelveCssPixelsAndEveryPictureSixteen) {
    constexpr float CssPixel = 3;
    Layout layout;
    if (!layout.Valid()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    testing_support::TestEngine engine;
    Play(engine, GetParam(), {1080, 1920});
    const Vec2 screen = engine->MainCamera().ScreenSize();
    int seen = 0;
    for (const Drawn& d : layout.Measure(engine.engine())) {
        if (d.rect.Outside(screen)) continue;
        ++seen;
        const float least = (d.text ? 12 : 16) * CssPixel;
        EXPECT_GE(d.pixelSize, least - 0.5f) << d.node->Path() << " \"" << d.what << "\": "
                                             << d.pixelSize / CssPixel << " CSS pixels";
    }
    EXPECT_GT(seen, 3);
}

INSTANTIATE_TEST_SUITE_P(Moments, SmallestPhone, testing::ValuesIn(kMoments),
                         [](const testing::TestParamInfo<Moment>& moment) { return moment.param.name; });
INSTANTIATE_TEST_SUITE_P(LatePlayer, SmallestPhone, testing::ValuesIn(kLateMoments),
                         [](const testing::TestParamInfo<Moment>& moment) { return moment.param.name; });

}  // namespace
