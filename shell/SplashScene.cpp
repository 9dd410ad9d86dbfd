#include "shell/SplashScene.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "shell/ConsentPopup.h"
#include "shell/GoogleAdMobController.h"
#include "shell/SceneNames.h"

namespace shell {
namespace {

// Frame times add up with rounding; a bar within this of full is full.
constexpr double kTimerRounding = 1e-6;

}  // namespace

void SplashScene::OnEnabled() {
    Invoke(ConsentDelay, [this] { ActivateConsent(); });
}

void SplashScene::OnFirstFrame() {
    sceneToLoad = std::string(scene_names::Entry);
    StartRoutine(LoadScene());
}

void SplashScene::ActivateConsent() {
    if (ConsentPopup* popup = GetNode().GetBehaviour<ConsentPopup>()) popup->SetEnabled(true);
}

platform::Routine SplashScene::LoadScene() {
    double timer = 0;
    while (timer + kTimerRounding < loadingTime) {
        timer += GetEngine().GetTime().DeltaTime();
        myProgress = static_cast<float>(timer / loadingTime);
        if (platform::Image* bar = progressBar.Get()) bar->SetFillAmount(myProgress);
        co_await platform::NextFrame();
    }
    if (GoogleAdMobController* ads = GoogleAdMobController::instance()) ads->ShowAppOpenAd();
    co_await platform::WaitSeconds(SceneChangeDelay);
    GetEngine().LoadScene(sceneToLoad);
}

// The splash's fields carry the game's names, which have no leading underscore.
DECK_MEMBERS(SplashScene,
    DECK_SHOWN(loadingTime, self.loadingTime),
    DECK_SHOWN(progressBar, self.progressBar),
    DECK_SHOWN(myProgress, self.myProgress),
    DECK_SHOWN(sceneToLoad, self.sceneToLoad))

}  // namespace shell
