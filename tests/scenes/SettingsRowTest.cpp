// The settings menu's unfolded row lies on no tap target of the scene it opens in: in every scene
// with a menu, on the shortest (9:16) and a tall screen. (It once folded out over the map's scroll
// button.) The targets are compared as screen rectangles, the world's through the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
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
using platform::Vec3;
using scenes_testing::OpenWithSettingsMenu;
using scenes_testing::ScreenBox;
using scenes_testing::ScreenBoxOf;

// The determinant is the factor by which the world matrix scales areas: scales of 0.5 and 0.5 give
// 0.25, while a zero on either axis gives 0. A node shrunk to a point could overlap nothing, yet
// it would still raise the test's count of checked targets.
bool Squeezed(const Node& node) {
    const platform::Affine2D m = node.WorldMatrix();
    return std::abs(m.a * m.d - m.b * m.c) < 1e-6f;
}

// Gives the node itself when it has no parent, so the result is never null.
const Node* RootOf(const Node& node) {
    const Node* root = &node;
    while (root->Parent()) root = root->Parent();
    return root;
}

struct Case {
    std::string_view scene;
    Vec2 display;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " on " << c.display.x << " x " << c.display.y; }

class SettingsRowTest : public ::testing::TestWithParam<Case> {};

TEST_P(SettingsRowTest, TheOpenRowLiesOnNoTapTargetOfTheScene) {
    const Case c = GetParam();
    testing_support::TestEngine engine;
    shell::SettingsMenu* menu = OpenWithSettingsMenu(engine, c.scene, c.display);
    ASSERT_NE(menu, nullptr);
    menu->SwitchSettingsMenu();
    // Waits past the opening time, so the buttons are measured where they come to rest and not on
    // their way.
    engine.Seconds(menu->_openTime + 0.1);

    const Node& settings = menu->GetNode();
    std::vector<ScreenBox> row;
    for (const char* name : {"SoundButton", "MusicButton", "VibroButton", "PolicyButton", "RestartButton"}) {
        const Node* button = settings.FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        row.push_back(ScreenBoxOf(engine.engine(), *button));
    }
    const float screenWidth = engine->MainCamera().ScreenSize().x;
    int checked = 0;
    engine->ForEachNode(
        [&](Node& node) {
            if (!node.CatchesTaps() || !platform::PanelGroup::LetsTapsHit(node) || Squeezed(node)) return;
            const Node* root = RootOf(node);
            // Leaves out the menu's whole tree, whose buttons would otherwise overlap their own
            // boxes. This relies on the menu's node having no parent.
            if (root == &settings) return;
            // The map's scrolled content passes under the top bar, as it passes under every bar.
            if (root->Name() == "Map" && c.scene == shell::scene_names::Map) return;
            const ScreenBox rect = ScreenBoxOf(engine.engine(), node);
            // On a screen 1080 wide, a target 1080 wide is skipped and one 1079 wide is checked.
            if (rect.max.x - rect.min.x >= screenWidth) return;  // backdrops and screen-wide tap areas
            ++checked;
            // Boxes that only touch pass: a button ending at x 200 and a target starting there
            // share no width.
            for (const ScreenBox& button : row)
                EXPECT_FALSE(button.Overlaps(rect))
                    << node.Path() << fmt::format(" at x {}..{}, y {}..{}", rect.min.x, rect.max.x, rect.min.y,
                                                  rect.max.y);
        },
        false);
    // Without this a scene whose targets were all filtered out would pass with nothing compared;
    // at least four must get through.
    EXPECT_GT(checked, 3) << "the scene's own tap targets were found";
}

// GoogleTest wants these names unique and made of letters, digits and underscores, so a fractional
// display size would not do.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return fmt::format("{}_{}x{}", info.param.scene, info.param.display.x, info.param.display.y);
}

// A scene listed here must have a settings menu, or the test stops at its null check.
INSTANTIATE_TEST_SUITE_P(Scenes, SettingsRowTest,
                         testing::Values(Case{shell::scene_names::Map, {1080, 1920}}, Case{shell::scene_names::Map, {1080, 2400}},
                                         Case{shell::scene_names::Game, {1080, 1920}},
                                         Case{shell::scene_names::Game, {1080, 2400}},
                                         Case{shell::scene_names::Inventory, {1080, 1920}},
                                         Case{shell::scene_names::Inventory, {1080, 2400}},
                                         Case{shell::scene_names::Entry, {1080, 1920}},
                                         Case{shell::scene_names::Entry, {1080, 2400}}),
                         CaseName);

}  // namespace
