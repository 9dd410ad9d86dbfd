#pragma once
// The ads service the game uses on this machine: no network traffic, but the behaviour of a real
// mobile ads SDK, driven by the frame loop.
//
// - Everything answers on the frame loop's thread, from Update: initialisation after
//   InitLatency, every load after LoadLatency (real seconds, so a held game does not stop it).
// - What a load delivers follows the fill mode: Fill, an ad; NoFill, no ad and no error; Error,
//   an error. While the network is unreachable every load fails with a network error.
// - A full-screen ad, once shown, can no longer be shown. Its show opens a panel over the whole
//   screen, whatever its shape (a house ad for the game, a countdown, a close button; places in
//   platform/ads/LocalAdsLayout.h) and holds the game under it; opened, impression and paid
//   follow on the next Update. A tap on the ad's body records a click; the close button closes
//   it. A rewarded kind grants its reward when its countdown has run out (closing earlier grants
//   nothing). FailNextShow makes the next show fail with an error instead.
// - A banner is a strip at its position on the screen (kept there when the screen changes); once
//   loaded it shows itself (unless hidden), and its first showing records an impression and a
//   paid event. A tap on it records a click and opens the advertiser's page over the game;
//   closing that page reports the full-screen close.
// - The ad inspector is a panel listing each format's state, closed by its close button.
//
// Every paid event reports PaidValue (USD, 1500 by default).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Weak.h"
#include "platform/ads/AdsService.h"

namespace platform {

class Button;
class Engine;
class Node;
class OverlayPanel;
class Text;

enum class AdFill { Fill, NoFill, Error };

// What the house ad shows: the game's own name, a line about it and pictures of its characters
// ("emoji:X" or picture names), one per ad in turn.
struct HouseAd {
    std::string title = "Deck Heroes";
    std::string tagline = "Build your deck. Beat every level.";
    std::vector<std::string> pictures{"emoji:🃏"};
};

class LocalAdsService final : public AdsService, public Tracked {
public:
    static constexpr double InitLatency = 0.2;
    static constexpr double LoadLatency = 0.5;
    // How long a full-screen ad counts down; a rewarded kind grants its reward at the end.
    static constexpr double AdSeconds = 5;
    // The sorting order of what the service draws: banners under full-screen panels, both above
    // everything of the game and below the consent form (LocalConsentService::FormSortingOrder),
    // which is answered before an ad under it can be seen or closed.
    static constexpr int BannerOrder = 900;
    static constexpr int PanelOrder = 1100;
    static constexpr int InspectorOrder = PanelOrder + 1;  // opens over a showing ad

    explicit LocalAdsService(Engine& engine);
    ~LocalAdsService() override;

    void SetFill(AdFill fill) { _fill = fill; }
    AdFill Fill() const { return _fill; }
    void FailNextShow() { _failNextShow = true; }
    void SetHouseAd(HouseAd houseAd) { _houseAd = std::move(houseAd); }
    void SetPaidValue(AdValue value) { _paidValue = std::move(value); }

    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { _raiseOnMainThread = onMainThread; }
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> CreateBannerView(std::string_view adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitialAd(std::string_view adUnitId, const AdRequest& request,
                            AdLoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewardedAd(std::string_view adUnitId, const AdRequest& request,
                        AdLoadCallback<RewardedAd> onLoaded) override;
    void LoadRewardedInterstitialAd(std::string_view adUnitId, const AdRequest& request,
                                    AdLoadCallback<RewardedInterstitialAd> onLoaded) override;
    void LoadAppOpenAd(std::string_view adUnitId, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> onLoaded) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) override;
    void Update(double realDelta) override;

    // --- Used by the local ads and banners.
    struct Showing;
    void Present(FullScreenAd& ad, std::function<void(const Reward&)> onReward);
    void Later(std::function<void()> action, double delay = 0);
    Node* MakeBannerStrip(AdSize size, AdPosition position);
    // Puts a banner's strip at its position on the screen as it is now.
    void PlaceBannerStrip(Node& strip, AdPosition position) const;
    void OpenBannerPage(Weak<BannerView> banner);
    const AdValue& PaidValue() const { return _paidValue; }
    bool NetworkReachable() const;
    Engine& GetEngine() const { return *_engine; }

private:
    struct Pending {
        double due;
        std::function<void()> action;
    };
    struct Issued {
        FullScreenFormat format;
        Weak<FullScreenAd> ad;
    };

    template <typename Ad>
    void Load(FullScreenFormat format, AdLoadCallback<Ad> onLoaded);
    // Records `ad` as the newest ad of its format, for the inspector.
    void Issue(FullScreenFormat format, FullScreenAd& ad);
    std::optional<AdError> LoadError() const;
    // A panel over the whole screen that holds the game while it is up.
    OverlayPanel& MakeCover(std::string name);
    Button& MakeCloseButton(OverlayPanel& cover, Vec2 position, std::string operation, std::function<void()> action);
    // A character of the house ad: the first, or (`next`) each in turn.
    std::string HousePicture(bool next);
    void CloseShowing(bool byPlayer);
    void TapShowing();
    std::string InspectorText() const;

    Engine* _engine;
    AdFill _fill = AdFill::Fill;
    bool _failNextShow = false;
    bool _raiseOnMainThread = false;
    HouseAd _houseAd;
    std::size_t _nextPicture = 0;
    AdValue _paidValue{"USD", 1500};
    double _now = 0;
    std::vector<Pending> _pending;
    std::vector<Issued> _issued;  // the newest ad of each format loaded so far
    std::unique_ptr<Showing> _showing;
    Weak<Node> _inspector;
};

}  // namespace platform
