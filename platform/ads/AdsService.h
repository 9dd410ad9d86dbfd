#pragma once
// The mobile advertising service as the game sees it: initialise, banner views, the four
// full-screen formats (load, then can-show, show and destroy on the ad itself) and the ad
// inspector. Every callback and event reaches the game on the frame loop's thread, from Update,
// which the engine calls once a frame before taps are handled: a real SDK adapter queues what
// its SDK reports on other threads and hands it over there (the "raise ad events on the main
// thread" switch of such SDKs). The local implementation (LocalAdsService) does its work there.
//
// Loads answer exactly once: with the ad and no error, with an error, or with neither (no fill).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace platform {

template <typename Ad>
using AdLoadCallback = std::function<void(std::unique_ptr<Ad> ad, std::optional<AdError> error)>;

class AdsService {
public:
    virtual ~AdsService() = default;

    // Whether callbacks and events are raised on the frame loop's thread (the game asks for it).
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // Starts the service; `onComplete` runs once it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;

    virtual std::unique_ptr<BannerView> CreateBannerView(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitialAd(std::string_view adUnitId, const AdRequest& request,
                                    AdLoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewardedAd(std::string_view adUnitId, const AdRequest& request,
                                AdLoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadRewardedInterstitialAd(std::string_view adUnitId, const AdRequest& request,
                                            AdLoadCallback<RewardedInterstitialAd> onLoaded) = 0;
    virtual void LoadAppOpenAd(std::string_view adUnitId, const AdRequest& request,
                               AdLoadCallback<AppOpenAd> onLoaded) = 0;

    // Opens the service's ad inspector; `onClosed` gets an error when it could not open.
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) = 0;

    // Called by the engine once a frame with the frame's real seconds.
    virtual void Update(double realDelta) = 0;
};

}  // namespace platform
