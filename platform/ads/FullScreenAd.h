#pragma once
// A loaded full-screen ad of a mobile advertising service. The service hands one to the load
// callback; from then on the receiver owns it, and destroying it (or the receiver) releases it.
// The service keeps only a weak reference, so an ad whose owner is gone is never shown or raised.
//
// Events, raised on the frame loop's thread while the ad is shown: content opened, impression
// recorded, paid (with the ad value), click recorded (a tap on the ad), content closed; or, when
// the show fails, content failed (with the error) and nothing else.
#include <functional>

#include "platform/Event.h"
#include "platform/Weak.h"
#include "platform/ads/AdTypes.h"

namespace platform {

class FullScreenAd : public Tracked {
public:
    virtual ~FullScreenAd() = default;

    // Whether a show now would present the ad: false once it has been shown or destroyed.
    virtual bool CanShowAd() const = 0;
    // Releases the ad: it can no longer be shown.
    virtual void Destroy() = 0;
    virtual FullScreenFormat Format() const = 0;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<const AdValue&> OnAdPaid;

protected:
    // Shows the ad; a rewarded kind calls `onReward` once the player has earned it.
    virtual void Present(std::function<void(const Reward&)> onReward) = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    void Show() { Present({}); }
};

class AppOpenAd : public FullScreenAd {
public:
    void Show() { Present({}); }
};

class RewardedAd : public FullScreenAd {
public:
    void Show(std::function<void(const Reward&)> onReward) { Present(std::move(onReward)); }
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    void Show(std::function<void(const Reward&)> onReward) { Present(std::move(onReward)); }
};

}  // namespace platform
