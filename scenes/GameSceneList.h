#pragma once
// The game's part of the build's scene list (shell/SceneNames.h has the names and their order),
// each scene registered with its builder.
//
// The content is read here, once per engine: the records, the field, the sounds and the assets
// of the scenes. They belong to the registered builders, so they live exactly as long as the
// engine that may build scenes from them. A fault in the content throws ContentError naming the
// file and the field.
#include <memory>

namespace platform {
class Engine;
}  // namespace platform

namespace content {
class GameContent;
}  // namespace content

namespace scenes {

// Registers the five scenes, creates the services that outlive them (scenes/GameServices.h), and
// returns the content they are built from (shared with the registered builders), for the parts of
// the app that read it (the runner's `catalogue`).
std::shared_ptr<const content::GameContent> RegisterGameScenes(platform::Engine& engine);

}  // namespace scenes
