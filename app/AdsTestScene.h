#pragma once
// "AdsTestScene": a scene of the app's own, registered after the automation test scene, that
// carries an advertising controller of its own, as a scene of a later release might. Loading it
// shows what a second controller does: the newest one replaces the start-up one. Never reached
// by the game itself.
//
//   Persistent/SceneAds   GoogleAdMobController (it moves itself out of the scene at once)
//   AdsTestScene/Title    Text "Ads test"
#include <string_view>

namespace platform {
class Scene;
}

namespace app {

inline constexpr std::string_view AdsTestSceneName = "AdsTestScene";

void BuildAdsTestScene(platform::Scene& scene);

}  // namespace app
