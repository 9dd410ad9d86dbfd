#pragma once
// A stand-in for a scene of the build list that is not built yet (the splash): a title saying
// what it stands for ("Deck Heroes") and a button that leads on to the entry screen
// ("LoadEntryScene").
//
//   NAME/Placeholder    Panel, Picture, Title, PlayButton (button:LoadEntryScene)
namespace platform {
class Scene;
}  // namespace platform

namespace content {

struct SceneContent;

// Builds the stand-in for the scene's own name.
void BuildPlaceholderScene(platform::Scene& scene, const SceneContent& content);

}  // namespace content
