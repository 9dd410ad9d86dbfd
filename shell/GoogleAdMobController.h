#pragma once
// The advertising controller: all advertising goes through it. It initialises the ads service,
// keeps at most one ad of each of its six formats (standard banner, medium-rectangle banner,
// interstitial, rewarded ad, rewarded interstitial, app-open ad), shows an ad when asked and asks
// for a replacement once one has been used. Every step writes a short status line to the log.
//
// The game itself asks for two things only: the level's end asks for an interstitial
// (ShowInterstitialAd) and the splash for the app-open ad (ShowAppOpenAd). The other operations
// are there for buttons and listeners of the scenes (and for scripts, by name).
//
// The newest controller wins: a controller created while another lives destroys the older one's
// component and becomes `instance()`. It marks its object to survive scene changes (give it a root
// object of its own). Before its first frame it initialises the service and requests the
// start-up ads: the app-open ad, a rewarded ad, an interstitial.
//
// A full-screen ad that fails to show is used up as a closed one is: the interstitial and the
// rewarded ad then ask for the next one at once, so a later show finds a fresh ad.
//
// "Gated" operations (Request_Banners, ShowBannerAd, Request_Interstitials, ShowInterstitialAd,
// ShowRewardedAd()) return at once, doing and logging nothing, while the network is unreachable.
//
// The controller owns the ads it holds; the service's callbacks and the ads' events reach it on
// the frame loop's thread and are tied to its life, so nothing arrives once it is gone.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/DeviceClock.h"
#include "platform/Event.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"


namespace shell {

class GoogleAdMobController : public platform::Behaviour {
    DECK_BEHAVIOUR(GoogleAdMobController, platform::Behaviour)
public:
    // How long a loaded app-open ad may be shown.
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    // What one reward of ShowRewardedAd() adds to the "CC" counter.
    static constexpr int RewardCoins = 150;

    GoogleAdMobController() = default;
    ~GoogleAdMobController() override;

    // The newest controller, while it lives; nullptr before the first one.
    static GoogleAdMobController* instance();

    // --- Requests and banners.
    platform::AdRequest CreateAdRequest() const { return {}; }
    void RequestBannerAd();
    void Request_Banners();
    void ShowBannerAd();
    void HideBanner();
    void DestroyBannerAd();
    void RequestRect_BannerAd();
    void Show_Rect_BannerAd();
    void Hide_Rect_BannerAd();

    // --- App-open ad.
    void RequestAndLoadAppOpenAd();
    // Held, showable by the service, and the device clock still before appOpenExpireTime.
    bool IsAppOpenAdAvailable() const;
    virtual void ShowAppOpenAd();
    void DestroyAppOpenAd();

    // --- Interstitial.
    void RequestAndLoadInterstitialAd();
    void Request_Interstitials();
    // Virtual so that a test can count the level end's requests.
    virtual void ShowInterstitialAd();

    // --- Rewarded ad. Without a callback the reward adds RewardCoins to "CC".
    void RequestAndLoadRewardedAd();
    void Request_RewardedAds();
    void ShowRewardedAd();
    void ShowRewardedAd(std::function<void()> rewardCallback);

    // --- Rewarded interstitial.
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void ShowRewardedInterstitialAd(std::function<void(const platform::Reward&)> rewardCallback);

    // --- Ad inspector, app state, status lines.
    void OpenAdInspector();
    enum class AppState { Background, Foreground };
    void OnAppStateChanged(AppState state);
    void PrintStatus(std::string_view message);

    // Events, all raised on the frame loop's thread. The last two are never raised.
    platform::Event<> OnAdLoadedEvent;
    platform::Event<> OnAdFailedToLoadEvent;
    platform::Event<> OnAdOpeningEvent;
    platform::Event<> OnAdFailedToShowEvent;
    platform::Event<> OnUserEarnedRewardEvent;
    platform::Event<> OnAdClosedEvent;

    // Configuration set per scene object: the six ad unit identifiers and the standard banner's
    // position.
    std::string interstitialAd_ID;
    std::string _rewarded_interstitialAd_ID;
    std::string _rewarded_VideoAd_ID;
    std::string rectBannerAd_ID;
    platform::AdPosition BannerPosition = platform::AdPosition::Top;
    std::string bannerAd_ID;
    std::string appOpenAd_ID;

    void OnCreated() override;
    void OnFirstFrame() override;
    void DescribeMembers(platform::Members& members) const override;
    // Every public operation without arguments, by its name; the two with a reward callback as
    // "ShowRewardedAd(rewardCallback)" and "ShowRewardedInterstitialAd(rewardCallback)", whose
    // callback replies "rewardCallback()" or "rewardCallback(AMOUNT TYPE)"; the app state as
    // "OnAppStateChanged(Background)" and "OnAppStateChanged(Foreground)".
    bool CallOperation(std::string_view name, const platform::OperationReply& reply) override;

    // What the controller holds, for tests and scripts.
    platform::BannerView* bannerView() const { return _bannerView.get(); }
    platform::BannerView* bannerViewRect() const { return _bannerViewRect.get(); }
    platform::AppOpenAd* appOpenAd() const { return _appOpenAd.get(); }
    platform::InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }
    platform::RewardedAd* rewardedAd() const { return _rewardedAd.get(); }
    platform::RewardedInterstitialAd* rewardedInterstitialAd() const { return _rewardedInterstitialAd.get(); }
    std::optional<platform::LocalTime> appOpenExpireTime() const { return _appOpenExpireTime; }

private:
    platform::AdsService& Ads() const;
    bool NetworkReachable() const;
    void HandleInitCompleteAction();
    void PrintPaid(std::string_view message, const platform::AdValue& value);
    void AttachBannerHandlers(platform::BannerView& view, bool isRect);
    void AttachFullScreenHandlers(platform::FullScreenAd& ad, platform::FullScreenFormat format);
    // After a full-screen ad closed or failed to show: the interstitial and the rewarded ad ask
    // for their next one (an ad asked to show cannot be shown again, so each loads anew).
    void RequestAfterUse(platform::FullScreenFormat format);
    // One format's load: on completion its load-error, no-ad or loaded line; a loaded ad goes
    // into `slot` (after `onLoaded`) and gets the format's handlers.
    template <typename Ad>
    using LoadCall = void (platform::AdsService::*)(std::string_view, const platform::AdRequest&,
                                                    platform::AdLoadCallback<Ad>);
    template <typename Ad>
    void LoadFormat(platform::FullScreenFormat format, LoadCall<Ad> load, const std::string& adUnitId,
                    std::unique_ptr<Ad> GoogleAdMobController::*slot,
                    std::function<void(GoogleAdMobController&)> onLoaded = {});
    // Puts `ad` in `slot`; the ad it replaces is released, unless it is on the screen.
    template <typename Ad>
    void Hold(std::unique_ptr<Ad>& slot, std::unique_ptr<Ad> ad);
    void LeftScreen(platform::FullScreenAd& ad);

    std::optional<platform::LocalTime> _appOpenExpireTime;
    std::unique_ptr<platform::AppOpenAd> _appOpenAd;
    std::unique_ptr<platform::BannerView> _bannerViewRect;
    std::unique_ptr<platform::BannerView> _bannerView;
    std::unique_ptr<platform::InterstitialAd> _interstitialAd;
    std::unique_ptr<platform::RewardedAd> _rewardedAd;
    std::unique_ptr<platform::RewardedInterstitialAd> _rewardedInterstitialAd;
    // The full-screen ad shown last, until it closes or fails to show; and the one that was
    // replaced in its slot while on the screen, kept until it has closed.
    platform::Weak<platform::FullScreenAd> _onScreen;
    std::unique_ptr<platform::FullScreenAd> _leavingScreen;
};

}  // namespace shell
