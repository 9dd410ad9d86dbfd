#pragma once
// What the tests of the settings menu's row and strips share: a scene of the game opened past the
// tutorial on a screen of a given size, its menu found (on the entry screen after the first press
// that grows the menu), and the boxes of nodes on the screen to compare what lies on what.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "progress/SavedProgress.h"
#include "scenes/GameSceneList.h"
#include "shell/SceneNames.h"
#include "shell/SettingsMenu.h"
#include "support/TestEngine.h"

namespace scenes_testing {

// A box on the screen, in pixels with the origin bottom-left.
struct ScreenBox {
    platform::Vec2 min, max;

    platform::Vec2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    ScreenBox Overlap(const ScreenBox& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
    bool Overlaps(const ScreenBox& other) const { return !Overlap(other).Empty(); }
};

// The node's box on the screen around its four corners (the world's through the camera).
inline ScreenBox ScreenBoxOf(platform::Engine& engine, const platform::Node& node) {
    const platform::Affine2D m = node.WorldMatrix();
    const platform::Vec2 half{node.Size().x / 2, node.Size().y / 2};
    ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            platform::Vec3 p = m.Apply({sx * half.x, sy * half.y, 0});
            if (node.Layer() != platform::DrawLayer::Overlay) p = engine.MainCamera().WorldToScreenPoint(p);
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
    return box;
}

// Registers the game's scenes on `engine` and stores a player past the tutorial at level 6 with a
// Knight in the deck.
inline void RegisterScenesForAPlayerAtLevelSix(testing_support::TestEngine& engine) {
    scenes::RegisterGameScenes(engine.engine());
    progress::SavedProgress progress(engine.engine());
    progress.SetTutorialStep(10);
    progress.SetFirstInventoryOpen(true);
    progress.SetDeckCard(0, "Knight");
    progress.SetTotalLevel(6);
    progress.SetCurrentLevel(6);
}

// That player (RegisterScenesForAPlayerAtLevelSix) with `scene` open on a `display` screen: its
// settings menu (folded), or nullptr when the scene has none.
inline shell::SettingsMenu* OpenWithSettingsMenu(testing_support::TestEngine& engine, std::string_view scene,
                                                platform::Vec2 display) {
    RegisterScenesForAPlayerAtLevelSix(engine);
    engine->MainCamera().SetDisplaySize(display);
    if (!engine->LoadSceneNow(std::string(scene))) return nullptr;
    engine.Frames(2);
    if (scene == shell::scene_names::Entry) {  // the first press grows the menu in the title's place
        engine->GetInput().QueuePointerDown();
        engine.Seconds(1.5);
    }
    shell::SettingsMenu* menu = nullptr;
    engine->ForEachNode(
        [&](platform::Node& node) {
            if (!menu) menu = node.GetBehaviour<shell::SettingsMenu>();
        },
        false);
    return menu;
}

}  // namespace scenes_testing
