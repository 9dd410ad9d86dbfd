#include "app/GameScenes.h"

#include <string>

#include "app/AdsTestScene.h"
#include "app/TestScene.h"
#include "platform/Engine.h"
#include "scenes/GameSceneList.h"

namespace app {

std::shared_ptr<const content::GameContent> RegisterScenes(platform::Engine& engine) {
    // The game's five scenes (positions 0-4) are registered here, before the test scene, as
    // their builders join from content/.
    auto content = scenes::RegisterGameScenes(engine);
    engine.RegisterScene(std::string(AutomationTestSceneName), BuildAutomationTestScene);
    engine.RegisterScene(std::string(AdsTestSceneName), BuildAdsTestScene);
    return content;
}

}  // namespace app
