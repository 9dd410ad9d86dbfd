#pragma once
// The build's scene list. Positions matter (some buttons load scenes by position): 0 the splash
// scene, 1 "EntryScene", 2 "GameScene", 3 "MapScene", 4 "InventoryScene", and after them the
// automation runner's own test scene.
namespace platform {
class Engine;
}

namespace app {

void RegisterScenes(platform::Engine& engine);

}  // namespace app
