#pragma once
// A stand-in for a scene of the build list that is not built yet (the splash, the entry scene,
// the map, the inventory): its name, and a button that starts a battle ("LoadGameScene"), so
// that the flow after a win that leads to the map can go on into the next level.
//
//   NAME/Placeholder    Panel, Title (the scene's name), PlayButton (button:LoadGameScene)
#include <string>

namespace platform {
class Scene;
}  // namespace platform

namespace content {

void BuildPlaceholderScene(platform::Scene& scene, const std::string& name);

}  // namespace content
