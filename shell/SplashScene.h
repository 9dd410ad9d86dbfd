#pragma once
// The splash: the screen the app opens on. Its bar fills over `loadingTime` (2 s), the consent
// flow starts 1.5 s after the splash is enabled (ActivateConsent enables the ConsentPopup of the
// same object), the app-open ad is offered once the bar is full, and 1 s later `sceneToLoad`
// ("EntryScene") replaces the splash, whatever the consent flow and the ad are doing. All in game
// time.
//
// The bar's timer adds each frame's time, starting in the frame the routine starts; the last
// step may pass 1 (the bar shows at most full), and a single long frame fills it at once. The
// timer counts as full once it is within the frame loop's rounding (1e-6 s) of `loadingTime`,
// so 120 steps of 1/60 s fill a 2 s bar exactly.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
}  // namespace platform

namespace shell {

class SplashScene : public platform::Behaviour {
    DECK_BEHAVIOUR(SplashScene, platform::Behaviour)
public:
    static constexpr double ConsentDelay = 1.5;
    static constexpr double SceneChangeDelay = 1;

    SplashScene() = default;

    // Enables the ConsentPopup on this object.
    void ActivateConsent();
    // The loading routine: fills the bar, offers the app-open ad, waits, loads the next scene.
    platform::Routine LoadScene();

    void OnEnabled() override;
    void OnFirstFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    float loadingTime = 2;
    platform::Weak<platform::Image> progressBar;

    float myProgress = 0;
    std::string sceneToLoad;
};

}  // namespace shell
