#pragma once
// The build's scene list. Positions matter (some buttons load scenes by position): 0 the splash
// scene, 1 "EntryScene", 2 "GameScene", 3 "MapScene", 4 "InventoryScene", and after them the
// automation runner's own test scene.
#include <memory>

namespace platform {
class Engine;
}
namespace content {
class GameContent;
}

namespace app {

// Returns the content the game's scenes are built from.
std::shared_ptr<const content::GameContent> RegisterScenes(platform::Engine& engine);

}  // namespace app
