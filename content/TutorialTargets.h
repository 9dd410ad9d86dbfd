#pragma once
// The things a tutorial hint may point at, by name, in each scene that shows hints. The tutorial
// file names them ("target", "completedBy"), its loader refuses a name the scene does not know,
// and each scene's builder hands ScenePieces::AddTutorial a finder for every name of its scene.
// "Confirm" is the hint's own confirm button, in any scene, when the step has one.
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "shell/SceneNames.h"

namespace platform {
class Node;
}  // namespace platform

namespace content::tutorial_targets {

inline constexpr std::string_view Confirm = "Confirm";

inline constexpr std::array<std::string_view, 3> Map{"FirstPoint", "InventoryButton", "BattleButton"};
inline constexpr std::array<std::string_view, 5> Inventory{"FirstCard", "FirstDeckSlot", "BattleButton", "MapButton",
                                                           "SkillUpgrade"};
// The start window ("Tap to start") ends the tutorial's closing step at the next battle.
inline constexpr std::array<std::string_view, 3> Game{"DeckCard", "CoinsCard", "StartWindow"};

// The names of `scene`; empty for a scene that shows no hints.
constexpr std::span<const std::string_view> NamesOf(std::string_view scene) {
    if (scene == shell::scene_names::Map) return Map;
    if (scene == shell::scene_names::Inventory) return Inventory;
    if (scene == shell::scene_names::Game) return Game;
    return {};
}

}  // namespace content::tutorial_targets

namespace content {

// What a builder hands the tutorial piece: for each target name of its scene, how to find the
// node now (nullptr while there is none). Finders hold weak references only.
using TutorialTargets = std::map<std::string, std::function<platform::Node*()>, std::less<>>;

}  // namespace content
