#pragma once
// The advertising controller as the rest of the game reaches it: its single instance (the
// newest controller created wins, and it reads as empty once that controller is gone) and the
// operation the end of a level asks for, an interstitial. Callers check that an instance exists;
// without a controller in the running app the game goes on as if no advertisement was due.
//
// This build has no ads service yet, so there is no controller to create: the class is the seam
// that the ads service's controller fills in (requests, showing and the log lines of every
// format). Until then ShowInterstitialAd is left to the controller that implements it.
#include "platform/Behaviour.h"

namespace shell {

class GoogleAdMobController : public platform::Behaviour {
    DECK_BEHAVIOUR(GoogleAdMobController, platform::Behaviour)
public:
    // The registered controller, or nullptr.
    static GoogleAdMobController* instance();

    // Shows the held interstitial, or asks the ads service for one for next time.
    virtual void ShowInterstitialAd() = 0;
    // Shows the app-open ad if one is loaded and not expired (the splash asks when its bar is
    // full); a controller without app-open ads shows nothing.
    virtual void ShowAppOpenAd() {}

    void OnCreated() override;
};

}  // namespace shell
