// The settings menu's copy buttons fold out with its row: open, each takes its own taps and their
// strip takes the taps of whatever of the scene it lies on (the map's scroll button, a corner of
// the battle's top row); folded, nothing of them is hit. In every scene with a menu, on the
// shortest (9:16) and a tall screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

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

bool IsUnder(const Node* node, const Node& above) {
    for (; node; node = node->Parent())
        if (node == &above) return true;
    return false;
}

struct Case {
    std::string_view scene;
    Vec2 display;
    bool covers;  // the open strip lies on a tap target of the scene
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " on " << c.display.x << " x " << c.display.y; }

class CopyButtonsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CopyButtonsTest, OpenTheyTakeTheirTapsAndThoseOfWhatTheyCoverFoldedNone) {
    const Case c = GetParam();
    testing_support::TestEngine engine;
    shell::SettingsMenu* menu = OpenWithSettingsMenu(engine, c.scene, c.display);
    ASSERT_NE(menu, nullptr);
    const Node* copies = menu->GetNode().FindChild("Copies");
    ASSERT_NE(copies, nullptr);
    const Node* strip = copies->FindChild("Strip");
    ASSERT_NE(strip, nullptr);

    menu->SwitchSettingsMenu();
    engine.Seconds(menu->_openTime + 0.1);
    std::vector<Vec2> buttonCentres;
    for (const char* name : {"SaveCopyButton", "LoadCopyButton"}) {
        const Node* button = copies->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        buttonCentres.push_back(ScreenBoxOf(engine.engine(), *button).Centre());
        EXPECT_TRUE(IsUnder(engine->HitTest(buttonCentres.back()), *button)) << name << " takes its taps";
    }
    const ScreenBox stripRect = ScreenBoxOf(engine.engine(), *strip);
    int covered = 0;
    engine->ForEachNode(
        [&](Node& node) {
            if (!node.CatchesTaps() || !platform::PanelGroup::LetsTapsHit(node) || IsUnder(&node, menu->GetNode()))
                return;
            const ScreenBox under = stripRect.Overlap(ScreenBoxOf(engine.engine(), node));
            if (under.Empty()) return;
            ++covered;
            // The strip, or the row's buttons over its top.
            const Node* hit = engine->HitTest(under.Centre());
            EXPECT_TRUE(IsUnder(hit, menu->GetNode()))
                << node.Path() << fmt::format(" is hit through the strip at {}, {}", under.Centre().x, under.Centre().y)
                << " (hit: " << (hit ? hit->Path() : "nothing") << ")";
        },
        false);
    if (c.covers) {
        EXPECT_GT(covered, 0) << "the strip lies on something of the scene";
    }

    menu->SwitchSettingsMenu();
    engine.Seconds(menu->_openTime + 0.1);
    for (Vec2 centre : buttonCentres) EXPECT_FALSE(IsUnder(engine->HitTest(centre), *copies)) << "folded";
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return fmt::format("{}_{}x{}", info.param.scene, info.param.display.x, info.param.display.y);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CopyButtonsTest,
                         testing::Values(Case{shell::scene_names::Map, {1080, 1920}, true},
                                         Case{shell::scene_names::Map, {1080, 2400}, true},
                                         Case{shell::scene_names::Game, {1080, 1920}, true},
                                         Case{shell::scene_names::Game, {1080, 2400}, true},
                                         Case{shell::scene_names::Inventory, {1080, 1920}, false},
                                         Case{shell::scene_names::Entry, {1080, 1920}, false}),
                         CaseName);

}  // namespace
