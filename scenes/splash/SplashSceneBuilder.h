#pragma once
// Builds the splash, "SplashScene", the first scene of the build list. The tree, in scene order:
//
//   Background   the plain backdrop with a soft glow
//   Art          three hero cards fanned out
//   TitleText, Tagline
//   Loading      the caption over the bar
//   Bar          the bar's frame; Fill inside it (the image whose fill amount shows progress)
//   Splash       SplashScene (progressBar: Bar/Fill) and the ConsentPopup it enables, disabled
//                until then, with the configured test-device identifier
namespace platform {
class Scene;
}  // namespace platform

namespace scenes {

struct SceneContent;

void BuildSplashScene(platform::Scene& scene, const SceneContent& content);

}  // namespace scenes
