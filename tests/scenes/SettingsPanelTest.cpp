// The settings menu's panel: open, it lies whole on the screen under the top bar, each of its
// eight buttons takes its own taps (at its centre and near its corners), and the panel takes the
// taps of whatever of the scene it lies on (the map's scroll button and points, the battle's
// progress line and cards), as a menu does; folded, nothing of it is hit and the scene's own
// targets take their taps again. In every scene with a menu, on the shortest (9:16) and a tall
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/PanelGroup.h"
#include "shell/SceneNames.h"
#include "shell/SettingsMenu.h"
#include "scenes/SettingsMenuScene.h"
#include "support/TestEngine.h"

namespace {

using platform::Node;
using platform::Vec2;
using scenes_testing::OpenWithSettingsMenu;
using scenes_testing::ScreenBox;
using scenes_testing::ScreenBoxOf;

bool IsUnder(const Node* node, const Node& above) {
    for (; node; node = node->Parent())
        if (node == &above) return true;
    return false;
}

// The panel's buttons, by the names the scripts and the tutorial know them by.
const char* const kButtons[] = {"SoundButton",   "MusicButton",   "VibroButton",    "PolicyButton",
                                "ConsentButton", "RestartButton", "SaveCopyButton", "LoadCopyButton"};

const Node* FindButton(const Node& settings, const char* name) {
    if (const Node* button = settings.FindChild(name)) return button;
    const Node* copies = settings.FindChild("Copies");
    return copies ? copies->FindChild(name) : nullptr;
}

// Points well inside a box: its centre and near its four corners.
std::vector<Vec2> PointsIn(const ScreenBox& box) {
    const float dx = (box.max.x - box.min.x) * 0.4f, dy = (box.max.y - box.min.y) * 0.35f;
    const Vec2 c = box.Centre();
    return {c, {c.x - dx, c.y - dy}, {c.x + dx, c.y - dy}, {c.x - dx, c.y + dy}, {c.x + dx, c.y + dy}};
}

struct Case {
    std::string_view scene;
    Vec2 display;
    bool covers;  // the open panel lies on a tap target of the scene
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " on " << c.display.x << " x " << c.display.y; }

class SettingsPanelTest : public ::testing::TestWithParam<Case> {};

TEST_P(SettingsPanelTest, OpenItsButtonsAndPanelTakeTheTapsFoldedTheSceneDoes) {
    const Case c = GetParam();
    testing_support::TestEngine engine;
    shell::SettingsMenu* menu = OpenWithSettingsMenu(engine, c.scene, c.display);
    ASSERT_NE(menu, nullptr);
    const Node& settings = menu->GetNode();
    const Node* panel = settings.FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    const Node* panelEdge = panel->FindChild("Edge");
    ASSERT_NE(panelEdge, nullptr);

    // The scene's own tap targets that the open panel will lie on, found while it is folded.
    menu->SwitchSettingsMenu();
    engine.Seconds(menu->_openTime + 0.1);
    const ScreenBox panelBox = ScreenBoxOf(engine.engine(), *panelEdge);
    const Vec2 screen = engine->MainCamera().ScreenSize();
    EXPECT_TRUE(panelBox.min.x >= 0 && panelBox.min.y >= 0 && panelBox.max.x <= screen.x && panelBox.max.y <= screen.y)
        << fmt::format("the panel at x {}..{}, y {}..{} on a {} x {} screen", panelBox.min.x, panelBox.max.x,
                       panelBox.min.y, panelBox.max.y, screen.x, screen.y);
    const ScreenBox menuButton = ScreenBoxOf(engine.engine(), *settings.FindChild("MenuButton"));
    EXPECT_FALSE(panelBox.Overlaps(menuButton)) << "the menu button stays clear of the panel, to fold it again";

    std::vector<std::pair<std::string, Vec2>> covered;  // a scene target and a point of it under the panel
    engine->ForEachNode(
        [&](Node& node) {
            if (!node.CatchesTaps() || !platform::PanelGroup::LetsTapsHit(node) || IsUnder(&node, settings)) return;
            const ScreenBox box = ScreenBoxOf(engine.engine(), node);
            if (box.max.x - box.min.x >= screen.x) return;  // backdrops and screen-wide tap areas
            const ScreenBox under = panelBox.Overlap(box);
            if (!under.Empty()) covered.emplace_back(node.Path(), under.Centre());
        },
        false);
    for (const auto& [path, point] : covered) {
        const Node* hit = engine->HitTest(point);
        EXPECT_TRUE(IsUnder(hit, settings)) << path << fmt::format(" is hit through the panel at {}, {}", point.x, point.y)
                                            << " (hit: " << (hit ? hit->Path() : "nothing") << ")";
    }
    if (c.covers) {
        EXPECT_FALSE(covered.empty()) << "the panel lies on something of the scene";
    }

    std::vector<std::pair<const Node*, std::vector<Vec2>>> buttonPoints;
    for (const char* name : kButtons) {
        const Node* button = FindButton(settings, name);
        ASSERT_NE(button, nullptr) << name;
        const ScreenBox box = ScreenBoxOf(engine.engine(), *button);
        // 132 pixels (44 CSS pixels on the smallest phone) high at least: a thumb's tap.
        EXPECT_GE(box.max.y - box.min.y, 132.0f) << name;
        EXPECT_FALSE(box.Overlap(panelBox).Empty()) << name << " lies on the panel";
        buttonPoints.emplace_back(button, PointsIn(box));
        for (Vec2 p : buttonPoints.back().second)
            EXPECT_TRUE(IsUnder(engine->HitTest(p), *button)) << name << " takes its taps at " << p.x << ", " << p.y;
    }

    menu->SwitchSettingsMenu();
    engine.Seconds(menu->_openTime + 0.1);
    for (const auto& [button, points] : buttonPoints)
        for (Vec2 p : points) {
            const Node* hit = engine->HitTest(p);
            EXPECT_TRUE(!IsUnder(hit, settings) || IsUnder(hit, *settings.FindChild("MenuButton")))
                << button->Name() << " folded is hit at " << p.x << ", " << p.y;
        }
    for (const auto& [path, point] : covered) {
        const Node* hit = engine->HitTest(point);
        EXPECT_FALSE(IsUnder(hit, settings)) << path << " takes its taps again once the panel folds";
    }
}

// Beside the open panel the scene lies under a dim that folds the menu away at a tap, as a phone's
// menus close when the player taps beside them; the tap reaches nothing of the scene. Folded, the
// same point is the scene's again.
TEST_P(SettingsPanelTest, ATapBesideTheOpenPanelFoldsItAway) {
    const Case c = GetParam();
    testing_support::TestEngine engine;
    shell::SettingsMenu* menu = OpenWithSettingsMenu(engine, c.scene, c.display);
    ASSERT_NE(menu, nullptr);
    const Node& settings = menu->GetNode();
    const Vec2 screen = engine->MainCamera().ScreenSize();
    // Below the panel, a tenth of the screen above its bottom edge, and at its left edge.
    const std::vector<Vec2> beside{{screen.x / 2, screen.y * 0.1f}, {8, screen.y * 0.5f}};

    menu->SwitchSettingsMenu();
    engine.Seconds(menu->_openTime + 0.1);
    ASSERT_TRUE(menu->IsOpen());
    const Node* dim = settings.FindChild("Dim");
    ASSERT_NE(dim, nullptr);
    for (Vec2 p : beside) EXPECT_TRUE(IsUnder(engine->HitTest(p), *dim)) << "the dim takes the tap at " << p.x << ", " << p.y;

    engine->GetInput().QueueTapAt(beside[0]);
    engine.Seconds(menu->_openTime + 0.1);
    EXPECT_FALSE(menu->IsOpen()) << "a tap beside the panel folds the menu";
    for (Vec2 p : beside) {
        const Node* hit = engine->HitTest(p);
        EXPECT_FALSE(IsUnder(hit, settings)) << "folded, the dim is hit at " << p.x << ", " << p.y;
    }
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return fmt::format("{}_{}x{}", info.param.scene, info.param.display.x, info.param.display.y);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SettingsPanelTest,
                         testing::Values(Case{shell::scene_names::Map, {1080, 1920}, true},
                                         Case{shell::scene_names::Map, {1080, 2400}, true},
                                         Case{shell::scene_names::Game, {1080, 1920}, true},
                                         Case{shell::scene_names::Game, {1080, 2400}, true},
                                         Case{shell::scene_names::Inventory, {1080, 1920}, true},
                                         Case{shell::scene_names::Inventory, {1080, 2400}, false},
                                         Case{shell::scene_names::Entry, {1080, 1920}, false},
                                         Case{shell::scene_names::Entry, {1080, 2400}, false}),
                         CaseName);

}  // namespace
