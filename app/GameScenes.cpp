#include "app/GameScenes.h"

#include <string>

#include "app/AdsTestScene.h"
#include "app/TestScene.h"
#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/SaveStore.h"
#include "progress/SavedProgress.h"
#include "scenes/GameSceneList.h"

namespace app {

std::shared_ptr<const content::GameContent> RegisterScenes(platform::Engine& engine) {
    // The game's five scenes (positions 0-4) are registered here, before the test scene, as
    // their builders join from content/.
    auto content = scenes::RegisterGameScenes(engine);
    // When the stored values go back (a reset, or a save the disk refused), the character and
    // skill records read them again: a record still holding the refused level or stat would
    // save it back with the next experience.
    if (content)
        engine.Store().Erased().Subscribe([weak = std::weak_ptr<const content::GameContent>(content), &engine] {
            auto held = weak.lock();
            if (!held) return;
            progress::SavedProgress progress(engine);
            for (const auto& character : held->Characters()) character->Load(progress);
            for (const auto& skill : held->Skills()) skill->Load(progress);
        });
    engine.RegisterScene(std::string(AutomationTestSceneName), BuildAutomationTestScene);
    engine.RegisterScene(std::string(AdsTestSceneName), BuildAdsTestScene);
    return content;
}

}  // namespace app
