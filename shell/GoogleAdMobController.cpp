/*
 * Loads, holds and shows the game's ads and logs what the ads service reports. Each full-screen
 * format has one slot: LoadFormat fills it when the service answers, a Show method marks the ad in
 * _onScreen and shows it, and the handlers clear that mark when it closes or fails. Hold and
 * LeftScreen share _onScreen and _leavingScreen, so that an ad being watched is not deleted when
 * its slot gets another. Banners take a simpler path: a held view that is created, loaded, shown
 * and hidden.
 */
#include "shell/GoogleAdMobController.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Network.h"
#include "platform/SingleInstance.h"
#include "platform/ads/AdsService.h"
#include "progress/SavedProgress.h"

namespace shell {
namespace {

using platform::FullScreenFormat;

// The status lines of one full-screen format.
struct FormatLines {
    // LinesOf fills these by position, so a line added or moved here must be added or moved in all
    // four tables. The views point at string literals, which last for the whole run.
    std::string_view opened, closed, impression, click, showFailed, paid;
    std::string_view request, loadError, noAd, loaded;
};

// Returns a reference to a static table, which lets the handlers and load callbacks keep that
// reference for as long as an ad lives. A local table would be gone before the first event.
const FormatLines& LinesOf(FullScreenFormat format) {
    static const FormatLines appOpen{
        "App open ad opened.",
        "App open ad closed.",
        "App open ad recorded an impression.",
        "App open ad recorded a click.",
        "App open ad failed to show with error: ",
        "App open ad received a paid event.",
        "Requesting App Open ad.",
        "App open ad failed to load with error: ",
        "App open ad failed to load.",
        "App Open ad loaded. Please background the app and return.",
    };
    static const FormatLines interstitial{
        "Interstitial ad 1 opening.",
        "Interstitial ad 1 closed.",
        "Interstitial ad 1 recorded an impression.",
        "Interstitial ad 1 recorded a click.",
        "Interstitial ad 1 failed to show with error: ",
        "Interstitial ad 1 received a paid event.",
        "Requesting Interstitial ad.",
        "Interstitial ad 1 failed to load with error: ",
        "Interstitial ad 1 failed to load.",
        "Interstitial ad 1 loaded.",
    };
    static const FormatLines rewarded{
        "Rewarded ad opening.",
        "Rewarded ad closed.",
        "Rewarded ad recorded an impression.",
        "Rewarded ad recorded a click.",
        "Rewarded ad failed to show with error: ",
        "Rewarded ad received a paid event.",
        "Requesting Rewarded ad.",
        "Rewarded ad failed to load with error: ",
        "Rewarded ad failed to load.",
        "Rewarded ad loaded.",
    };
    static const FormatLines rewardedInterstitial{
        "Rewarded interstitial ad opening.",
        "Rewarded interstitial ad closed.",
        "Rewarded interstitial ad recorded an impression.",
        "Rewarded interstitial ad recorded a click.",
        "Rewarded interstitial ad failed to show with error: ",
        "Rewarded interstitial ad received a paid event.",
        "Requesting Rewarded Interstitial ad.",
        "Rewarded interstitial ad failed to load with error: ",
        "Rewarded interstitial ad failed to load.",
        "Rewarded interstitial ad loaded.",
    };
    switch (format) {
        case FullScreenFormat::AppOpen: return appOpen;
        case FullScreenFormat::Interstitial: return interstitial;
        case FullScreenFormat::Rewarded: return rewarded;
        case FullScreenFormat::RewardedInterstitial: return rewardedInterstitial;
    }
    return interstitial;
}

// A held ad as scripts read it: null when the slot is empty, else whether it can be shown.
platform::MemberJson HeldAd(const platform::FullScreenAd* ad) {
    if (!ad) return nullptr;
    return {{"canShow", ad->CanShowAd()}};
}
// A held banner view: null when none, else its state as the service reports it.
platform::MemberJson HeldBanner(const platform::BannerView* view) {
    if (!view) return nullptr;
    return {{"state", std::string(view->StateName())}};
}

// The controller behind a callback, unless it is gone or going (a newer one replaced it).
GoogleAdMobController* Living(const platform::Weak<GoogleAdMobController>& self) {
    // The weak pointer is not enough by itself: a controller replaced in OnCreated can still be
    // reached while its destruction is pending, and it must not act on late answers.
    GoogleAdMobController* controller = self.Get();
    return controller && !controller->GetNode().IsDestroyPending() ? controller : nullptr;
}

// The expiry of the app-open ad as scripts read it: "2026-01-01 14:00:00.500", null before a load.
platform::MemberJson ExpireTimeText(const std::optional<platform::LocalTime>& time) {
    return time ? platform::MemberJson(platform::DeviceClock::Format(*time)) : platform::MemberJson(nullptr);
}

// A reward's amount as the log writes it: the number's shortest text ("10", "2.5").
std::string AmountText(double amount) { return fmt::format("{}", amount); }

}  // namespace

GoogleAdMobController::~GoogleAdMobController() = default;

GoogleAdMobController* GoogleAdMobController::instance() {
    return platform::SingleInstance<GoogleAdMobController>::Get();
}

platform::AdsService& GoogleAdMobController::Ads() const { return GetEngine().Ads(); }

bool GoogleAdMobController::NetworkReachable() const {
    return GetEngine().GetNetwork().InternetReachability() != platform::NetworkReachability::NotReachable;
}

// --- Life ---------------------------------------------------------------------------------------

void GoogleAdMobController::OnCreated() {
    // The newest controller wins: the older one goes, with the object it sits on (a root of its
    // own), and hears nothing more from the service.
    if (GoogleAdMobController* older = instance(); older && older != this) GetEngine().Destroy(&older->GetNode());
    // Comes after the lookup of the older controller: once this one is registered, instance()
    // would return it and the older one would not be found.
    platform::SingleInstance<GoogleAdMobController>::RegisterNewestWins(this);
    GetEngine().MarkPersistent(GetNode());
}

void GoogleAdMobController::OnFirstFrame() {
    platform::AdsService& ads = Ads();
    // Set before Initialize and before the first load, so that ad events arrive on the main
    // thread; the handlers change the controller's slots without any lock.
    ads.SetRaiseAdEventsOnMainThread(true);
    platform::Weak<GoogleAdMobController> self(this);
    ads.Initialize([self] {
        if (GoogleAdMobController* controller = Living(self)) controller->HandleInitCompleteAction();
    });
    // These three formats are fetched ahead so that a later Show call can find an ad waiting.
    // Banners and rewarded interstitials are loaded only when one of their own methods is called.
    RequestAndLoadAppOpenAd();
    Request_RewardedAds();
    Request_Interstitials();
}

void GoogleAdMobController::HandleInitCompleteAction() { PrintStatus("Initialization complete."); }

void GoogleAdMobController::PrintStatus(std::string_view message) { platform::Log::Info(std::string(message)); }

// With the message "Banner ad received a paid event.", the currency USD and the value 1200 this
// writes "Banner ad received a paid event. (currency: USD, value: 1200".
void GoogleAdMobController::PrintPaid(std::string_view message, const platform::AdValue& value) {
    // The closing parenthesis is missing from the line, as the game has always written it.
    PrintStatus(fmt::format("{0} (currency: {1}, value: {2}", message, value.CurrencyCode, value.Value));
}

// --- Banners ------------------------------------------------------------------------------------

void GoogleAdMobController::RequestBannerAd() {
    PrintStatus("Requesting Banner ad.");
    if (_bannerView) _bannerView->Destroy();
    _bannerView = Ads().CreateBannerView(bannerAd_ID, platform::AdSize::Banner, BannerPosition);
    // The handlers go on before LoadAd, so that even an answer given at once is heard. The false
    // marks the ordinary banner, which is not hidden after loading.
    AttachBannerHandlers(*_bannerView, false);
    _bannerView->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::Request_Banners() {
    if (!NetworkReachable()) return;
    // A held view, loaded or not, stops a second request. RequestBannerAd itself has no such check
    // and replaces whatever is held.
    if (_bannerView) return;
    platform::Log::Error("Request_Banner1");
    RequestBannerAd();
}

void GoogleAdMobController::ShowBannerAd() {
    if (!NetworkReachable()) return;
    if (_bannerView) {
        platform::Log::Error("bannerView");
        _bannerView->Show();
        return;
    }
    platform::Log::Error("loadbanner");
    Request_Banners();
}

void GoogleAdMobController::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

void GoogleAdMobController::DestroyBannerAd() {
    // The destroyed view stays held: only RequestBannerAd makes a new one.
    if (_bannerView) _bannerView->Destroy();
}

// The rectangle has its own view, ad unit and fixed place at the bottom left, so it and the
// ordinary banner can be held at the same time.
void GoogleAdMobController::RequestRect_BannerAd() {
    PrintStatus("Requesting Banner ad.");
    if (_bannerViewRect) _bannerViewRect->Destroy();
    _bannerViewRect = Ads().CreateBannerView(rectBannerAd_ID, platform::AdSize::MediumRectangle,
                                             platform::AdPosition::BottomLeft);
    AttachBannerHandlers(*_bannerViewRect, true);
    _bannerViewRect->LoadAd(CreateAdRequest());
}

void GoogleAdMobController::Show_Rect_BannerAd() {
    if (_bannerViewRect) _bannerViewRect->Show();
}

void GoogleAdMobController::Hide_Rect_BannerAd() {
    if (_bannerViewRect) _bannerViewRect->Hide();
}

// Wires one view's events to log lines and to the controller's own events. isRect separates the
// two kinds: a rectangle is hidden as soon as it loads and waits for Show_Rect_BannerAd, while an
// ordinary banner is left as it is.
void GoogleAdMobController::AttachBannerHandlers(platform::BannerView& view, bool isRect) {
    platform::BannerView* raw = &view;
    view.OnBannerAdLoaded.Subscribe(this, [this, raw, isRect] {
        PrintStatus("Banner ad loaded.");
        OnAdLoadedEvent.Raise();
        if (isRect) raw->Hide();
    });
    view.OnBannerAdLoadFailed.Subscribe(this, [this](const platform::AdError& error) {
        PrintStatus("Banner ad failed to load with error: " + error.GetMessage());
        OnAdFailedToLoadEvent.Raise();
    });
    view.OnAdImpressionRecorded.Subscribe(this, [this] { PrintStatus("Banner ad recorded an impression."); });
    view.OnAdClicked.Subscribe(this, [this] { PrintStatus("Banner ad recorded a click."); });
    view.OnAdFullScreenContentOpened.Subscribe(this, [this] {
        PrintStatus("Banner ad opening.");
        OnAdOpeningEvent.Raise();
    });
    view.OnAdFullScreenContentClosed.Subscribe(this, [this, isRect] {
        PrintStatus("Banner ad closed.");
        OnAdClosedEvent.Raise();
        if (!isRect) Request_Banners();
    });
    view.OnAdPaid.Subscribe(this, [this](const platform::AdValue& value) {
        PrintPaid("Banner ad received a paid event.", value);
    });
}

// --- Full-screen formats: common ----------------------------------------------------------------

void GoogleAdMobController::AttachFullScreenHandlers(platform::FullScreenAd& ad, FullScreenFormat format) {
    const FormatLines& lines = LinesOf(format);
    ad.OnAdFullScreenContentOpened.Subscribe(this, [this, &lines] {
        PrintStatus(lines.opened);
        OnAdOpeningEvent.Raise();
    });
    ad.OnAdFullScreenContentClosed.Subscribe(this, [this, &ad, &lines, format] {
        // LeftScreen runs before the next request. If that request were made first and answered at
        // once, Hold would take this closed ad for one still on the screen and park it, with no
        // closing event left to release it.
        LeftScreen(ad);
        PrintStatus(lines.closed);
        OnAdClosedEvent.Raise();
        RequestAfterUse(format);
    });
    ad.OnAdImpressionRecorded.Subscribe(this, [this, &lines] { PrintStatus(lines.impression); });
    ad.OnAdClicked.Subscribe(this, [this, &lines] { PrintStatus(lines.click); });
    ad.OnAdFullScreenContentFailed.Subscribe(this, [this, &ad, &lines, format](const platform::AdError& error) {
        LeftScreen(ad);
        PrintStatus(std::string(lines.showFailed) + error.GetMessage());
        // Kept, a rewarded ad that failed would be tried again at every show, and fail again.
        RequestAfterUse(format);
    });
    ad.OnAdPaid.Subscribe(this, [this, &lines](const platform::AdValue& value) { PrintPaid(lines.paid, value); });
}

// One body serves all four formats: load names the service method, slot the controller's field,
// and format picks the log lines and what happens after use. On an error or an empty ad the slot
// is left as it was, so an ad held before stays held; on success the new ad replaces it through
// Hold.
template <typename Ad>
void GoogleAdMobController::LoadFormat(FullScreenFormat format, LoadCall<Ad> load, const std::string& adUnitId,
                                       std::unique_ptr<Ad> GoogleAdMobController::*slot,
                                       std::function<void(GoogleAdMobController&)> onLoaded) {
    const FormatLines& lines = LinesOf(format);
    platform::Weak<GoogleAdMobController> self(this);
    (Ads().*load)(adUnitId, CreateAdRequest(),
                  [self, &lines, format, slot, onLoaded = std::move(onLoaded)](std::unique_ptr<Ad> ad,
                                                                               std::optional<platform::AdError> error) {
                      GoogleAdMobController* controller = Living(self);
                      if (!controller) return;
                      if (error) return controller->PrintStatus(std::string(lines.loadError) + error->GetMessage());
                      if (!ad) return controller->PrintStatus(lines.noAd);
                      controller->PrintStatus(lines.loaded);
                      // Runs before the ad enters its slot; for the app-open ad this sets the new
                      // expiry time first, so the ad is not held with the expiry of the one before
                      // it.
                      if (onLoaded) onLoaded(*controller);
                      controller->Hold(controller->*slot, std::move(ad));
                      controller->AttachFullScreenHandlers(*(controller->*slot), format);
                  });
}

// Puts a new ad, or nothing, into a slot. Say A is on the screen when B arrives: A moves to
// _leavingScreen and B takes the slot. If A is not on the screen, the last assignment deletes it
// at once.
template <typename Ad>
void GoogleAdMobController::Hold(std::unique_ptr<Ad>& slot, std::unique_ptr<Ad> ad) {
    // An ad still on the screen stays alive until it closes, so its reward and its closing arrive.
    if (slot && slot.get() == _onScreen.Get()) _leavingScreen = std::move(slot);
    slot = std::move(ad);
}

void GoogleAdMobController::LeftScreen(platform::FullScreenAd& ad) {
    if (_onScreen.Get() == &ad) _onScreen.Reset();
    // Released after its event is over, never from inside it.
    if (_leavingScreen.get() == &ad) Invoke(0, [this] {
            // Checked again when the delayed call runs, as _leavingScreen may by then be empty or
            // hold a newer ad. Say A closed, then B was shown and C arrived before this ran: B now
            // sits in _leavingScreen, equals _onScreen, and must stay alive.
            if (_leavingScreen && _leavingScreen.get() != _onScreen.Get()) _leavingScreen.reset();
        });
}

void GoogleAdMobController::RequestAfterUse(FullScreenFormat format) {
    // Only these two formats are requested again from here, and both go through methods that skip
    // the request while a showable ad is held. For an app-open ad or a rewarded interstitial this
    // does nothing.
    if (format == FullScreenFormat::Interstitial) Request_Interstitials();
    else if (format == FullScreenFormat::Rewarded) Request_RewardedAds();
}

// --- App-open ad --------------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
    PrintStatus(LinesOf(FullScreenFormat::AppOpen).request);
    // The held ad goes before the new one is asked for, so IsAppOpenAdAvailable is false until the
    // load succeeds, and stays false if it fails.
    DestroyAppOpenAd();
    LoadFormat(FullScreenFormat::AppOpen, &platform::AdsService::LoadAppOpenAd, appOpenAd_ID,
               &GoogleAdMobController::_appOpenAd, [](GoogleAdMobController& controller) {
                   controller._appOpenExpireTime = controller.GetEngine().Clock().Now() + APPOPEN_TIMEOUT;
               });
}

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
    // All of these must hold, tested in this order so that no empty slot or empty time is read.
    // The comparison is strict: at the exact expiry moment the ad is no longer available.
    return _appOpenAd && _appOpenAd->CanShowAd() && _appOpenExpireTime &&
           GetEngine().Clock().Now() < *_appOpenExpireTime;
}

void GoogleAdMobController::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) return;
    // Marked before Show, so that a close or failure reported from inside Show finds the mark and
    // clears it. Set afterwards, the mark would stay on an ad that has already left the screen.
    // The other Show methods keep the same order.
    _onScreen = _appOpenAd.get();
    _appOpenAd->Show();
}

void GoogleAdMobController::DestroyAppOpenAd() {
    if (!_appOpenAd) return;
    _appOpenAd->Destroy();
    // Passing an empty pointer clears the slot, yet an ad still on the screen is parked in
    // _leavingScreen instead of being deleted at once. The old expiry time is left as it is;
    // IsAppOpenAdAvailable tests the slot before it.
    Hold(_appOpenAd, std::unique_ptr<platform::AppOpenAd>());
}

// --- Interstitial -------------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    PrintStatus(LinesOf(FullScreenFormat::Interstitial).request);
    // The destroyed ad stays held until a new one has loaded.
    if (_interstitialAd) _interstitialAd->Destroy();
    LoadFormat(FullScreenFormat::Interstitial, &platform::AdsService::LoadInterstitialAd, interstitialAd_ID,
               &GoogleAdMobController::_interstitialAd);
}

void GoogleAdMobController::Request_Interstitials() {
    if (!NetworkReachable()) return;
    // A showable ad is kept instead of being destroyed for a new one. An ad that can no longer be
    // shown may still fill the slot, so testing the pointer alone would block the next request.
    if (_interstitialAd && _interstitialAd->CanShowAd()) return;
    platform::Log::Error("Request_Interstitials1");
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController::ShowInterstitialAd() {
    if (!NetworkReachable()) return;
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        _onScreen = _interstitialAd.get();
        _interstitialAd->Show();
        return;
    }
    platform::Log::Error("loadinter");
    // Nothing is shown by this call. The requested ad is only held when it arrives, and it takes
    // another ShowInterstitialAd to put it on the screen.
    Request_Interstitials();
}

// --- Rewarded ad --------------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    PrintStatus(LinesOf(FullScreenFormat::Rewarded).request);
    // The held ad is not destroyed first: a successful load replaces it.
    LoadFormat(FullScreenFormat::Rewarded, &platform::AdsService::LoadRewardedAd, _rewarded_VideoAd_ID,
               &GoogleAdMobController::_rewardedAd);
}

void GoogleAdMobController::Request_RewardedAds() {
    if (_rewardedAd && _rewardedAd->CanShowAd()) return;
    platform::Log::Error("Request_rewardedAd");
    RequestAndLoadRewardedAd();
}

// The coins are added in the reward callback, not when the ad closes, so an ad that ends without
// granting a reward adds nothing.
void GoogleAdMobController::ShowRewardedAd() {
    if (!NetworkReachable()) return;
    if (!_rewardedAd) {
        platform::Log::Error("Rewarded ad is not ready yet.");
        Request_RewardedAds();
        return;
    }
    platform::Weak<GoogleAdMobController> self(this);
    _onScreen = _rewardedAd.get();
    _rewardedAd->Show([self](const platform::Reward& reward) {
        GoogleAdMobController* controller = Living(self);
        if (!controller) return;
        controller->PrintStatus("Rewarded ad granted a reward: " + AmountText(reward.Amount));
        progress::SavedProgress progress(controller->GetEngine());
        // The service's amount is only logged: a reward of 10 and one of 2.5 both raise the saved
        // counter by RewardCoins.
        progress.SetRewardCounter(progress.RewardCounter() + RewardCoins);
    });
}

// Leaves the reward to the caller: no coins are added here, and the amount and type are not passed
// on. When no ad is held the callback is dropped and never runs, so a caller must not wait for it;
// the request started then only fills the slot for a later call.
void GoogleAdMobController::ShowRewardedAd(std::function<void()> rewardCallback) {
    if (!_rewardedAd) {
        platform::Log::Error("Rewarded ad is not ready yet.");
        Request_RewardedAds();
        return;
    }
    platform::Weak<GoogleAdMobController> self(this);
    _onScreen = _rewardedAd.get();
    _rewardedAd->Show([self, rewardCallback = std::move(rewardCallback)](const platform::Reward&) {
        if (self && rewardCallback) rewardCallback();
    });
}

// --- Rewarded interstitial ----------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus(LinesOf(FullScreenFormat::RewardedInterstitial).request);
    LoadFormat(FullScreenFormat::RewardedInterstitial, &platform::AdsService::LoadRewardedInterstitialAd,
               _rewarded_interstitialAd_ID, &GoogleAdMobController::_rewardedInterstitialAd);
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    if (!_rewardedInterstitialAd) {
        PrintStatus("Rewarded interstitial ad is not ready yet.");
        return;
    }
    platform::Weak<GoogleAdMobController> self(this);
    _onScreen = _rewardedInterstitialAd.get();
    _rewardedInterstitialAd->Show([self](const platform::Reward& reward) {
        // "granded": the line as the game has always written it.
        if (self) self->PrintStatus("Rewarded interstitial granded a reward: " + AmountText(reward.Amount));
    });
}

void GoogleAdMobController::ShowRewardedInterstitialAd(std::function<void(const platform::Reward&)> rewardCallback) {
    if (!_rewardedInterstitialAd) {
        PrintStatus("Rewarded interstitial ad is not ready yet.");
        return;
    }
    platform::Weak<GoogleAdMobController> self(this);
    _onScreen = _rewardedInterstitialAd.get();
    _rewardedInterstitialAd->Show([self, rewardCallback = std::move(rewardCallback)](const platform::Reward& reward) {
        if (!self) return;
        self->PrintStatus("Rewarded interstitial granted a reward: " + AmountText(reward.Amount));
        if (rewardCallback) rewardCallback(reward);
    });
    // The next ad is requested while this one may still be showing. The shown ad was marked in
    // _onScreen, so if the new one arrives before it closes, Hold parks it and its reward callback
    // can still run.
    RequestAndLoadRewardedInterstitialAd();
}

// --- Ad inspector and app state -----------------------------------------------------------------

void GoogleAdMobController::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    platform::Weak<GoogleAdMobController> self(this);
    // An absent error is taken as success. The controller may be gone when the answer comes, hence
    // the weak pointer.
    Ads().OpenAdInspector([self](std::optional<platform::AdError> error) {
        if (!self) return;
        if (error) self->PrintStatus("Ad inspector failed to open with error: " + error->ToString());
        else self->PrintStatus("Ad inspector opened successfully.");
    });
}

void GoogleAdMobController::OnAppStateChanged(AppState state) {
    PrintStatus(std::string("App State is ") + (state == AppState::Background ? "Background" : "Foreground"));
}

// --- Operations by name -------------------------------------------------------------------------

bool GoogleAdMobController::CallOperation(std::string_view name, const platform::OperationReply& reply) {
    using Operation = void (GoogleAdMobController::*)();
    // The operations in this table are looked up by exact name; the chain below handles the rest,
    // where an argument is written as part of the name. A result of true means only that the
    // operation was called, not that an ad was loaded or shown, and an unknown name gives false.
    static const std::pair<std::string_view, Operation> plain[] = {
        {"RequestBannerAd", &GoogleAdMobController::RequestBannerAd},
        {"Request_Banners", &GoogleAdMobController::Request_Banners},
        {"ShowBannerAd", &GoogleAdMobController::ShowBannerAd},
        {"HideBanner", &GoogleAdMobController::HideBanner},
        {"DestroyBannerAd", &GoogleAdMobController::DestroyBannerAd},
        {"RequestRect_BannerAd", &GoogleAdMobController::RequestRect_BannerAd},
        {"Show_Rect_BannerAd", &GoogleAdMobController::Show_Rect_BannerAd},
        {"Hide_Rect_BannerAd", &GoogleAdMobController::Hide_Rect_BannerAd},
        {"RequestAndLoadAppOpenAd", &GoogleAdMobController::RequestAndLoadAppOpenAd},
        {"ShowAppOpenAd", &GoogleAdMobController::ShowAppOpenAd},
        {"DestroyAppOpenAd", &GoogleAdMobController::DestroyAppOpenAd},
        {"RequestAndLoadInterstitialAd", &GoogleAdMobController::RequestAndLoadInterstitialAd},
        {"Request_Interstitials", &GoogleAdMobController::Request_Interstitials},
        {"ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd},
        {"RequestAndLoadRewardedAd", &GoogleAdMobController::RequestAndLoadRewardedAd},
        {"Request_RewardedAds", &GoogleAdMobController::Request_RewardedAds},
        {"RequestAndLoadRewardedInterstitialAd", &GoogleAdMobController::RequestAndLoadRewardedInterstitialAd},
        {"OpenAdInspector", &GoogleAdMobController::OpenAdInspector},
    };
    for (const auto& [operationName, operation] : plain) {
        if (operationName != name) continue;
        (this->*operation)();
        return true;
    }
    if (name == "ShowRewardedAd") {
        ShowRewardedAd();
    } else if (name == "ShowRewardedInterstitialAd") {
        ShowRewardedInterstitialAd();
    } else if (name == "ShowRewardedAd(rewardCallback)") {
        // The reply is copied into the callback, since the reference passed in may be gone when
        // the reward comes. It is sent only on a reward, so a missing ad gives no reply.
        ShowRewardedAd([reply] { reply("rewardCallback()"); });
    } else if (name == "ShowRewardedInterstitialAd(rewardCallback)") {
        ShowRewardedInterstitialAd([reply](const platform::Reward& reward) {
            // A reward of 10 of type "coins" replies "rewardCallback(10 coins)".
            reply("rewardCallback(" + AmountText(reward.Amount) + " " + reward.Type + ")");
        });
    } else if (name == "OnAppStateChanged(Background)") {
        OnAppStateChanged(AppState::Background);
    } else if (name == "OnAppStateChanged(Foreground)") {
        OnAppStateChanged(AppState::Foreground);
    } else {
        return false;
    }
    return true;
}

// --- Members ------------------------------------------------------------------------------------

// The game's names for the controller's fields; the held ads as HeldAd and HeldBanner print them.
DECK_MEMBERS(GoogleAdMobController,
    DECK_SHOWN(instance, GoogleAdMobController::instance() == &self),
    DECK_SHOWN(appOpenExpireTime, ExpireTimeText(self._appOpenExpireTime)),
    DECK_PROPERTY(IsAppOpenAdAvailable),
    DECK_SHOWN(appOpenAd, HeldAd(self._appOpenAd.get())),
    DECK_SHOWN(bannerViewRect, HeldBanner(self._bannerViewRect.get())),
    DECK_SHOWN(bannerView, HeldBanner(self._bannerView.get())),
    DECK_SHOWN(interstitialAd, HeldAd(self._interstitialAd.get())),
    DECK_SHOWN(rewardedAd, HeldAd(self._rewardedAd.get())),
    DECK_SHOWN(rewardedInterstitialAd, HeldAd(self._rewardedInterstitialAd.get())),
    DECK_EVENT(OnAdLoadedEvent),
    DECK_EVENT(OnAdFailedToLoadEvent),
    DECK_EVENT(OnAdOpeningEvent),
    DECK_EVENT(OnAdFailedToShowEvent),
    DECK_EVENT(OnUserEarnedRewardEvent),
    DECK_EVENT(OnAdClosedEvent),
    DECK_SHOWN(interstitialAd_ID, self.interstitialAd_ID),
    DECK_SHOWN(_rewarded_interstitialAd_ID, self._rewarded_interstitialAd_ID),
    DECK_SHOWN(_rewarded_VideoAd_ID, self._rewarded_VideoAd_ID),
    DECK_SHOWN(rectBannerAd_ID, self.rectBannerAd_ID),
    DECK_SHOWN(BannerPosition, std::string(platform::AdPositionName(self.BannerPosition))),
    DECK_SHOWN(bannerAd_ID, self.bannerAd_ID),
    DECK_SHOWN(appOpenAd_ID, self.appOpenAd_ID))

}  // namespace shell
