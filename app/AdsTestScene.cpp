/*
 * Fills the caller's scene with two unrelated roots, an advertising controller and a caption.
 */
#include "app/AdsTestScene.h"

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "shell/GoogleAdMobController.h"

namespace app {

void BuildAdsTestScene(platform::Scene& scene) {
    scene.CreateRoot("SceneAds")->AddBehaviour<shell::GoogleAdMobController>();
    // A root of its own, so the title stays behind when SceneAds moves out.
    platform::Node& title = *scene.CreateRoot("Title");
    title.SetSize({800, 120});
    title.AddBehaviour<platform::Text>("Ads test", 80);
}

}  // namespace app
