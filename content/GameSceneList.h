#pragma once
// The game's part of the build's scene list: positions 0 to 4, in the order that buttons loading
// scenes by position rely on (0 the splash scene, 1 "EntryScene", 2 "GameScene", 3 "MapScene",
// 4 "InventoryScene"). "GameScene" is the battle; the others are placeholders until their
// builders exist (content/PlaceholderScene.h).
//
// The content is read here, once per engine: the records, the field, the sounds and the
// assets of the battle scene. They belong to the registered builders, so they live exactly as
// long as the engine that may build scenes from them. A fault in the content throws
// ContentError naming the file and the field.
#include <array>
#include <memory>
#include <string_view>

namespace platform {
class Engine;
}  // namespace platform

namespace content {

inline constexpr std::array<std::string_view, 5> GameSceneNames{"SplashScene", "EntryScene", "GameScene", "MapScene",
                                                                "InventoryScene"};

class GameContent;

// Registers the five scenes and returns the content they are built from (shared with the
// registered builders), for the parts of the app that read it (the runner's `catalogue`).
std::shared_ptr<const GameContent> RegisterGameScenes(platform::Engine& engine);

}  // namespace content
