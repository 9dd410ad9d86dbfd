/*
 * Plays a mobile advertising service inside the engine: loads answer after a delay from the fill
 * setting and the network state, and ads, banners and the inspector are drawn as nodes with the
 * house ad's texts and pictures. Answers go through Later into _pending; Update moves the clock,
 * runs what is due and then counts down the ad on the screen. The game owns the ads and banner
 * views, so the queued calls hold Weak references and test them again between events, as a handler
 * may delete the object. _showing is the single slot for a full-screen ad or a banner's page:
 * Present and OpenBannerPage fill it, CloseShowing empties it.
 */
#include "platform/ads/LocalAdsService.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Network.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ads/LocalAdsLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

namespace layout = ads_layout;

// Due times add up in steps of a frame; a call is due when its time is reached up to rounding.
constexpr double kTimeEpsilon = 1e-7;

// Device-independent points of a phone's ad sizes, in reference pixels.
constexpr float kPixelsPerPoint = 3;

// The reward every local rewarded ad grants.
const Reward kReward{"coins", 10};

const Color kBannerColor{0.12f, 0.14f, 0.22f, 1};

std::string_view FormatName(FullScreenFormat format) {
    switch (format) {
        case FullScreenFormat::AppOpen: return "App open ad";
        case FullScreenFormat::Interstitial: return "Interstitial";
        case FullScreenFormat::Rewarded: return "Rewarded ad";
        case FullScreenFormat::RewardedInterstitial: return "Rewarded interstitial";
    }
    return "";
}

// Decides three things for a shown ad: the wording of its countdown, the wording of its footer and
// whether Update grants a reward when the countdown ends.
bool IsRewardedKind(FullScreenFormat format) {
    return format == FullScreenFormat::Rewarded || format == FullScreenFormat::RewardedInterstitial;
}

// Points times kPixelsPerPoint: a Banner is 320 x 50 points, so 960 x 150 pixels, and the other
// size is 300 x 250 points, so 900 x 750.
Vec2 BannerSize(AdSize size) {
    return size == AdSize::Banner ? Vec2{320 * kPixelsPerPoint, 50 * kPixelsPerPoint}
                                  : Vec2{300 * kPixelsPerPoint, 250 * kPixelsPerPoint};
}

// The centre of a banner of `size` at `position` on `screen`, in overlay pixels (origin
// bottom-left).
Vec2 BannerCentre(Vec2 size, AdPosition position, Vec2 screen) {
    // Half the banner's size is kept from each edge, so the banner touches the edge without
    // crossing it. On a 1080 x 1920 screen a 960 x 150 banner has its centre at (540, 75) for
    // Bottom, (540, 1845) for Top and (480, 1845) for TopLeft.
    float left = size.x / 2, right = screen.x - size.x / 2, middle = screen.x / 2;
    float top = screen.y - size.y / 2, bottom = size.y / 2, centre = screen.y / 2;
    switch (position) {
        case AdPosition::Top: return {middle, top};
        case AdPosition::Bottom: return {middle, bottom};
        case AdPosition::TopLeft: return {left, top};
        case AdPosition::TopRight: return {right, top};
        case AdPosition::BottomLeft: return {left, bottom};
        case AdPosition::BottomRight: return {right, bottom};
        case AdPosition::Center: return {middle, centre};
    }
    return {middle, top};
}

// A full-screen ad as the local service hands it out. It can be shown once.
template <typename Kind>
class LocalFullScreenAd final : public Kind {
public:
    LocalFullScreenAd(LocalAdsService& service, FullScreenFormat format) : _service(&service), _format(format) {}

    // Both flags go one way, so an ad that has become unshowable stays so and the game has to load
    // a new one.
    bool CanShowAd() const override { return !_shown && !_destroyed; }
    // Sets the flag and nothing more: a cover already on the screen stays until it is closed, and
    // the ad's events still arrive while the object lives.
    void Destroy() override { _destroyed = true; }
    FullScreenFormat Format() const override { return _format; }

protected:
    void Present(std::function<void(const Reward&)> onReward) override {
        LocalAdsService* service = _service.Get();
        // With the service gone there is no queue to report through, so the show ends here without
        // an event and the ad is not marked as shown.
        if (!service) return;
        Weak<FullScreenAd> self(this);
        if (_destroyed || _shown) {
            std::string why = _destroyed ? "The ad has been destroyed." : "The ad has already been shown.";
            // The failure is queued rather than raised here, so the handler runs from a later
            // Update and not inside the caller's own Show.
            service->Later([self, why] {
                if (self) self->OnAdFullScreenContentFailed.Raise(AdError(why, 1));
            });
            return;
        }
        // Set before the service decides: a show that the service refuses, for instance because
        // another ad is on the screen, spends this ad as well.
        _shown = true;
        service->Present(*this, std::move(onReward));
    }

private:
    Weak<LocalAdsService> _service;
    FullScreenFormat _format;
    bool _shown = false;
    bool _destroyed = false;
};

// A banner view of the local service: a strip in the persistent scene, made on its first showing.
class LocalBannerView final : public BannerView {
public:
    LocalBannerView(LocalAdsService& service, AdSize size, AdPosition position)
        : _service(&service), _size(size), _position(position) {}
    // The strip is a root of the persistent scene and not part of this view, so it would stay on
    // the screen if the view did not destroy it.
    ~LocalBannerView() override { RemoveStrip(); }

    void LoadAd(const AdRequest& /*request*/) override {
        LocalAdsService* service = _service.Get();
        if (!service || _state == State::Destroyed) return;
        _state = State::Loading;
        Weak<LocalBannerView> self(this);
        std::optional<AdError> error;
        // The outcome is fixed now, at the request, and only delivered after LoadLatency; a
        // network that drops in between does not change it. No fill is an error for a banner,
        // while the full-screen loads answer it with neither ad nor error.
        if (!service->NetworkReachable()) error = AdError("Network error.", 2);
        else if (service->Fill() == AdFill::NoFill) error = AdError("No fill.", 3);
        else if (service->Fill() == AdFill::Error) error = AdError("Internal error.", 0);
        service->Later(
            [self, error] {
                LocalBannerView* view = self.Get();
                // Drops answers that no longer matter. After a Destroy the state is not Loading;
                // after two LoadAd calls in a row the first answer to run ends Loading, so the
                // second one raises nothing.
                if (!view || view->_state != State::Loading) return;
                if (error) {
                    view->_state = State::Failed;
                    view->OnBannerAdLoadFailed.Raise(*error);
                    return;
                }
                // The state changes before the event, so a handler that asks for StateName or
                // calls Show already finds a loaded banner.
                view->_state = State::Loaded;
                view->OnBannerAdLoaded.Raise();
                // Goes through self and not view: a handler of the loaded event may have deleted
                // this view, and it may also have called Hide.
                if (self && !self->_hidden) self->ShowStrip();
            },
            LocalAdsService::LoadLatency);
    }

    void Show() override {
        if (_state == State::Destroyed) return;
        // Before the load has answered this only clears the flag, and the answer then puts the
        // strip on the screen. Once loaded, the strip appears at once.
        _hidden = false;
        if (_state == State::Loaded) ShowStrip();
    }

    void Hide() override {
        // The flag is kept even when there is no strip yet, so a banner hidden while loading
        // becomes Loaded without appearing. An existing strip is switched off, not destroyed, and
        // Show switches it on again.
        _hidden = true;
        if (Node* strip = _strip.Get()) strip->SetActive(false);
    }

    void Destroy() override {
        // Destroyed is final: LoadAd and Show return on it, and a load still under way finds a
        // state other than Loading and ends quietly.
        _state = State::Destroyed;
        RemoveStrip();
    }

    std::string_view StateName() const override {
        // Shown and hidden are not states of their own: both are Loaded, told apart by the _hidden
        // flag.
        if (_state == State::Loaded) return _hidden ? "hidden" : "shown";
        switch (_state) {
            case State::Empty: return "empty";
            case State::Loading: return "loading";
            case State::Failed: return "failed";
            case State::Destroyed: return "destroyed";
            case State::Loaded: break;
        }
        return "shown";
    }

private:
    enum class State { Empty, Loading, Loaded, Failed, Destroyed };

    void ShowStrip() {
        LocalAdsService* service = _service.Get();
        if (!service) return;
        // An existing strip is reused, and the return skips the impression and paid events below.
        // Hiding and showing a banner, or loading it again, therefore does not count a second
        // impression.
        if (Node* strip = _strip.Get()) {
            strip->SetActive(true);
            return;
        }
        Node* strip = service->MakeBannerStrip(_size, _position);
        _strip = strip;
        // The strip keeps to its edge of the screen when the screen changes.
        service->GetEngine().ScreenChanged().Subscribe(this, [this] {
            // Service and strip are looked up at each screen change, since Destroy can remove the
            // strip while the view itself lives on.
            LocalAdsService* owner = _service.Get();
            if (Node* shown = _strip.Get(); shown && owner) owner->PlaceBannerStrip(*shown, _position);
        });
        Weak<LocalBannerView> self(this);
        Weak<LocalAdsService> weakService(service);
        // MakeBannerStrip has already put a Button on the strip, without an action; the view gives
        // it one here, because the click event belongs to the view.
        strip->GetBehaviour<Button>()->SetOnClick("ClickBannerAd", [self, weakService] {
            if (!self || !weakService) return;
            self->OnAdClicked.Raise();
            // Tested again because a click handler may have deleted the view. The page opens after
            // the click is reported, and its opened event follows from a later Update.
            if (self && weakService) weakService->OpenBannerPage(Weak<BannerView>(self.Get()));
        });
        // The first showing counts as the impression and earns its value.
        service->Later([self, weakService] {
            if (self) self->OnAdImpressionRecorded.Raise();
            if (self && weakService) self->OnAdPaid.Raise(weakService->PaidValue());
        });
    }

    void RemoveStrip() {
        LocalAdsService* service = _service.Get();
        // The engine is reached through the service, so both must still be there to destroy the
        // node. The reference is dropped in either case, which makes a second call harmless.
        if (Node* strip = _strip.Get(); strip && service) service->GetEngine().Destroy(strip);
        _strip.Reset();
    }

    Weak<LocalAdsService> _service;
    AdSize _size;
    AdPosition _position;
    State _state = State::Empty;
    bool _hidden = false;
    Weak<Node> _strip;
};

}  // namespace

std::string_view AdPositionName(AdPosition position) {
    // A value outside the enumeration reads as Top, the same place BannerCentre falls back to.
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    return "Top";
}

// What is on the screen right now: a full-screen ad, or the advertiser's page of a banner.
struct LocalAdsService::Showing {
    // Weak because the game owns the ad. If the game deletes it while it is shown, this reads as
    // empty: the cover stays until closed, but the countdown stops and no reward is granted.
    Weak<FullScreenAd> ad;
    FullScreenFormat format = FullScreenFormat::Interstitial;
    std::function<void(const Reward&)> onReward;
    double remaining = AdSeconds;
    // Keeps the reward to one grant: the ad stays on the screen after its countdown has ended, and
    // Update comes by again each frame until it is closed.
    bool rewarded = false;
    Weak<BannerView> banner;  // set for a banner's page instead of an ad
    // The root of the overlay panel; destroying it takes away what was drawn for this showing.
    Weak<Node> cover;
    Weak<Text> countdown;
};

LocalAdsService::LocalAdsService(Engine& engine) : _engine(&engine) {}

// Defined here and not in the header because _showing owns a Showing, and deleting one needs the
// full type, which is declared just above.
LocalAdsService::~LocalAdsService() = default;

bool LocalAdsService::NetworkReachable() const {
    return _engine->GetNetwork().InternetReachability() != NetworkReachability::NotReachable;
}

void LocalAdsService::Later(std::function<void()> action, double delay) {
    // Due times are on the service's own clock, which Update moves by real seconds. A call asked
    // for at 4.0 with a delay of 0.5 is due at 4.5 and runs in the first Update that reaches it,
    // never inside Later itself.
    _pending.push_back({_now + delay, std::move(action)});
}

void LocalAdsService::Update(double realDelta) {
    _now += realDelta;
    // What falls due now runs in the order it was asked for; what these calls ask for waits for
    // a later frame.
    std::size_t count = _pending.size();
    // The loop goes by index up to the count taken beforehand. An action may call Later, which
    // appends to _pending and can move its storage, so an iterator or a reference held across the
    // call would dangle.
    for (std::size_t i = 0; i < count; ++i) {
        if (!_pending[i].action || _pending[i].due > _now + kTimeEpsilon) continue;
        // The action is moved out before it runs, for the same reason: it must not lie in the
        // vector while it may grow. The slot is then set to null explicitly, since a moved-from
        // std::function need not be empty.
        auto action = std::move(_pending[i].action);
        _pending[i].action = nullptr;
        action();
    }
    // Removes finished calls after the loop, so indices stay valid during it. A call queued with
    // an empty function is skipped above and dropped here, which is what happens to an Initialize
    // without a callback.
    std::erase_if(_pending, [](const Pending& p) { return !p.action; });

    // Comes after the queued calls because those may have opened or closed a showing. A banner's
    // page has no ad, so it has no countdown and stops here.
    if (!_showing || !_showing->ad) return;
    Showing& showing = *_showing;
    showing.remaining = std::max(0.0, showing.remaining - realDelta);
    bool rewardedKind = IsRewardedKind(showing.format);
    if (Text* countdown = showing.countdown.Get()) {
        // Rounded up, so 2.4 s left reads as 3 and the display reaches zero only when the time is
        // over. The epsilon keeps a remainder such as 2.00000001, left by adding up frames, from
        // reading as 3.
        int seconds = static_cast<int>(std::ceil(showing.remaining - kTimeEpsilon));
        if (seconds > 0)
            countdown->SetText(rewardedKind ? fmt::format("Reward in {} s", seconds) : fmt::format("{} s", seconds));
        else countdown->SetText(rewardedKind ? "Reward earned ✓" : "Ad complete ✓");
    }
    // The same limit at which the countdown turns to "Reward earned", so text and grant fall in
    // the same frame. The reward comes while the ad is still open; the player closes it
    // afterwards.
    if (rewardedKind && !showing.rewarded && showing.remaining <= kTimeEpsilon) {
        showing.rewarded = true;
        if (showing.onReward) showing.onReward(kReward);
    }
}

// --- Loads --------------------------------------------------------------------------------------

void LocalAdsService::Initialize(std::function<void()> onComplete) { Later(std::move(onComplete), InitLatency); }

// No fill is not an error and is left to Load. The network is asked first, so an unreachable
// network hides the Error setting.
std::optional<AdError> LocalAdsService::LoadError() const {
    if (!NetworkReachable()) return AdError("Network error.", 2);
    if (_fill == AdFill::Error) return AdError("Internal error.", 0);
    return std::nullopt;
}

template <typename Ad>
void LocalAdsService::Load(FullScreenFormat format, AdLoadCallback<Ad> onLoaded) {
    // The answer is decided when the request leaves, as a server would.
    std::optional<AdError> error = LoadError();
    // Also false for AdFill::Error, but LoadError then gives an error, and the answer below tests
    // that first.
    bool fill = _fill == AdFill::Fill;
    Weak<LocalAdsService> self(this);
    Later(
        [self, format, error, fill, onLoaded = std::move(onLoaded)] {
            LocalAdsService* service = self.Get();
            if (!service) return;
            if (error) return onLoaded(nullptr, error);
            if (!fill) return onLoaded(nullptr, std::nullopt);
            // The ad object is made only when the answer is delivered. It is recorded by Issue
            // before ownership passes to the callback, since afterwards the receiver may already
            // have deleted it.
            auto ad = std::make_unique<LocalFullScreenAd<Ad>>(*service, format);
            service->Issue(format, *ad);
            onLoaded(std::move(ad), std::nullopt);
        },
        LoadLatency);
}

void LocalAdsService::Issue(FullScreenFormat format, FullScreenAd& ad) {
    // The inspector asks only after the newest ad of each format: one record per format keeps a
    // long run from piling up a record (and a life token) for every ad it ever loaded.
    for (Issued& issued : _issued) {
        if (issued.format != format) continue;
        issued.ad = Weak<FullScreenAd>(&ad);
        return;
    }
    _issued.push_back({format, Weak<FullScreenAd>(&ad)});
}

void LocalAdsService::LoadInterstitialAd(std::string_view, const AdRequest&, AdLoadCallback<InterstitialAd> onLoaded) {
    Load<InterstitialAd>(FullScreenFormat::Interstitial, std::move(onLoaded));
}

void LocalAdsService::LoadRewardedAd(std::string_view, const AdRequest&, AdLoadCallback<RewardedAd> onLoaded) {
    Load<RewardedAd>(FullScreenFormat::Rewarded, std::move(onLoaded));
}

void LocalAdsService::LoadRewardedInterstitialAd(std::string_view, const AdRequest&,
                                                 AdLoadCallback<RewardedInterstitialAd> onLoaded) {
    Load<RewardedInterstitialAd>(FullScreenFormat::RewardedInterstitial, std::move(onLoaded));
}

void LocalAdsService::LoadAppOpenAd(std::string_view, const AdRequest&, AdLoadCallback<AppOpenAd> onLoaded) {
    Load<AppOpenAd>(FullScreenFormat::AppOpen, std::move(onLoaded));
}

std::unique_ptr<BannerView> LocalAdsService::CreateBannerView(std::string_view, AdSize size, AdPosition position) {
    return std::make_unique<LocalBannerView>(*this, size, position);
}

// --- What the service draws ---------------------------------------------------------------------

std::string LocalAdsService::HousePicture(bool next) {
    if (_houseAd.pictures.empty()) return "emoji:🃏";
    if (!next) return _houseAd.pictures.front();
    // The counter keeps growing and the remainder picks the picture: with three pictures, a count
    // of 4 gives index 1. Full-screen ads pass true and take turns; banners and their pages pass
    // false, show the first picture and leave the turn alone.
    return _houseAd.pictures[_nextPicture++ % _houseAd.pictures.size()];
}

OverlayPanel& LocalAdsService::MakeCover(std::string name) {
    // Every tap on the screen lands on the cover: the game under it gets none.
    OverlayPanel& cover = OverlayPanel::Open(*_engine, std::move(name), PanelOrder, layout::CoverColor);
    _engine->HoldGameUnder(cover.GetNode());
    return cover;
}

Button& LocalAdsService::MakeCloseButton(OverlayPanel& cover, Vec2 position, std::string operation,
                                         std::function<void()> action) {
    Button& close = OverlayPanel::RoundButton(cover.GetNode(), "Close", "✕", position, layout::CloseSize,
                                              {layout::CloseColor}, std::move(operation), std::move(action));
    cover.Place(close.GetNode(), OverlayPlace::Top);
    return close;
}

void LocalAdsService::Present(FullScreenAd& ad, std::function<void(const Reward&)> onReward) {
    Weak<FullScreenAd> weakAd(&ad);
    std::optional<AdError> failure;
    // _failNextShow makes one show fail and wins over a showing already on the screen. It is
    // cleared on each call, so the show after this one is decided normally.
    if (_failNextShow) failure = AdError("The ad could not be presented.", 3);
    else if (_showing) failure = AdError("Another ad is already showing.", 3);
    _failNextShow = false;
    // A refused show leaves _showing as it is, so an ad already on the screen goes on undisturbed.
    // The reward callback is dropped with the failed call.
    if (failure) {
        Later([weakAd, failure] {
            if (weakAd) weakAd->OnAdFullScreenContentFailed.Raise(*failure);
        });
        return;
    }

    FullScreenFormat format = ad.Format();
    bool rewardedKind = IsRewardedKind(format);
    // Taken before anything is drawn: from here until CloseShowing, another Present is refused and
    // a tapped banner opens no page.
    _showing = std::make_unique<Showing>();
    _showing->ad = weakAd;
    _showing->format = format;
    _showing->onReward = std::move(onReward);

    OverlayPanel& cover = MakeCover("FullScreenAd");
    Node& root = cover.GetNode();
    _showing->cover = &root;
    Weak<LocalAdsService> self(this);

    // The top bar: the ad's mark, its countdown and the close button.
    cover.Place(OverlayPanel::Label(root, "Badge", fmt::format("Ad · {}", FormatName(format)), layout::BadgePosition,
                                    layout::BadgeSize, 40, layout::Muted, true)
                    .GetNode(),
                OverlayPlace::Top);
    // Only the first text; Update rewrites it each frame from the time that remains.
    const int seconds = static_cast<int>(AdSeconds);
    Text& countdown = OverlayPanel::Label(
        root, "Countdown", rewardedKind ? fmt::format("Reward in {} s", seconds) : fmt::format("{} s", seconds),
        layout::CountdownPosition, layout::CountdownSize, 44, layout::Gold, true);
    countdown.SetWrap(false);
    cover.Place(countdown.GetNode(), OverlayPlace::Top);
    _showing->countdown = &countdown;
    MakeCloseButton(cover, layout::ClosePosition, "CloseAd", [self] {
        if (self) self->CloseShowing(true);
    });

    // The body: the house ad, as tall as the screen lets it be. A tap anywhere on it is a click.
    Image& body = OverlayPanel::Rounded(root, "Body", {}, layout::BodySize, layout::CardColor, layout::BodyRadius);
    body.SetRaycastTarget(true);
    body.GetNode().AddBehaviour<Button>()->SetOnClick("ClickAd", [self] {
        if (self) self->TapShowing();
    });
    cover.Place(body.GetNode(), OverlayPlace::Stretch);
    // What follows hangs on the body node, so its positions count from the body's centre and it
    // moves with the body on other screen sizes.
    Node& content = body.GetNode();
    OverlayPanel::Rounded(content, "Glow", layout::GlowPosition, {layout::GlowDiameter, layout::GlowDiameter},
                          layout::GlowColor, layout::GlowDiameter / 2);
    OverlayPanel::Picture(content, "Hero", HousePicture(true), layout::HeroPosition,
                          {layout::HeroSize, layout::HeroSize});
    OverlayPanel::Label(content, "Title", _houseAd.title, layout::TitlePosition, layout::TitleSize,
                        layout::TitleFontSize, layout::Gold, true);
    OverlayPanel::Label(content, "Tagline", _houseAd.tagline, layout::TaglinePosition, layout::TaglineSize, 50,
                        layout::White, false);
    // A corner radius of half the height gives round ends: the button is 150 high, so the radius
    // is 75. The glow above uses half its diameter, 310 of 620, and becomes a full circle.
    Image& play = OverlayPanel::Rounded(content, "Play", layout::PlayPosition, layout::PlaySize, layout::PlayColor,
                                        layout::PlaySize.y / 2);
    OverlayPanel::Label(play.GetNode(), "Caption", "Play free", {}, layout::PlaySize, 64, layout::White, true);
    cover.Place(OverlayPanel::Label(root, "Footer",
                                    rewardedKind ? "Watch to the end for your reward" : "Tap the ad to learn more",
                                    layout::FooterPosition, layout::FooterSize, 38, layout::Muted, false)
                    .GetNode(),
                OverlayPlace::Bottom);

    // A real service reports these right after the show, on the main thread.
    Later([weakAd, self] {
        // The ad is tested before each event, since a handler of the one before may have released
        // it. Once that happens the rest are skipped.
        if (weakAd) weakAd->OnAdFullScreenContentOpened.Raise();
        if (weakAd) weakAd->OnAdImpressionRecorded.Raise();
        if (weakAd && self) weakAd->OnAdPaid.Raise(self->PaidValue());
    });
}

void LocalAdsService::TapShowing() {
    if (!_showing) return;
    // A click is only reported: the ad stays open and its countdown runs on. It can be tapped more
    // than once, and each tap raises the event.
    if (FullScreenAd* ad = _showing->ad.Get()) ad->OnAdClicked.Raise();
}

void LocalAdsService::CloseShowing(bool /*byPlayer*/) {
    if (!_showing) return;
    // The slot is emptied before the closed event, so a handler can show the next ad straight
    // away; with _showing still set, Present would refuse it. Closing before the countdown ends
    // discards onReward uncalled, so no reward is granted.
    std::unique_ptr<Showing> closing = std::move(_showing);
    if (Node* cover = closing->cover.Get()) _engine->Destroy(cover);
    if (FullScreenAd* ad = closing->ad.Get()) ad->OnAdFullScreenContentClosed.Raise();
    // Only one of the two references is set for a showing, an ad or a banner, so a close raises
    // one closed event at most.
    if (BannerView* banner = closing->banner.Get()) banner->OnAdFullScreenContentClosed.Raise();
}

Node* LocalAdsService::MakeBannerStrip(AdSize size, AdPosition position) {
    Vec2 extent = BannerSize(size);
    Node& strip = *_engine->PersistentScene().CreateRoot(size == AdSize::Banner ? "BannerAd" : "RectBannerAd");
    strip.SetLayer(DrawLayer::Overlay);
    strip.SetSortingOrder(BannerOrder);
    // The size has to be set before PlaceBannerStrip, which reads it back from the node to work
    // out the centre.
    strip.SetSize(extent);
    PlaceBannerStrip(strip, position);
    Image& back = *strip.AddBehaviour<Image>("", kBannerColor);
    back.SetCornerRadius(size == AdSize::Banner ? 18 : 36);
    back.SetRaycastTarget(true);
    // Left without an action; LocalBannerView::ShowStrip sets the click, as the strip itself does
    // not know its view.
    strip.AddBehaviour<Button>();
    std::string picture = HousePicture(false);
    if (size == AdSize::Banner) {
        // Positions count from the strip's centre. The strip is 960 wide, so the picture sits at x
        // = -480 + 80 = -400 and spans -455 to -345. The title spans -330 to 190 and the play
        // button 250 to 450, so the three do not overlap.
        OverlayPanel::Picture(strip, "Hero", picture, {-extent.x / 2 + 80, 0}, {110, 110});
        OverlayPanel::Label(strip, "Title", _houseAd.title, {-70, 22}, {520, 60}, 46, layout::Gold, true);
        OverlayPanel::Label(strip, "Tagline", _houseAd.tagline, {-70, -34}, {520, 50}, 30, layout::White, false);
        Image& play = OverlayPanel::Rounded(strip, "Play", {extent.x / 2 - 130, 0}, {200, 90}, layout::PlayColor, 45);
        OverlayPanel::Label(play.GetNode(), "Caption", "Play", {}, {200, 90}, 40, layout::White, true);
        OverlayPanel::Label(strip, "Badge", "Ad", {-extent.x / 2 + 30, extent.y / 2 - 22}, {60, 36}, 24, layout::Muted,
                            true);
    } else {
        OverlayPanel::Picture(strip, "Hero", picture, {0, 130}, {360, 360});
        OverlayPanel::Label(strip, "Title", _houseAd.title, {0, -120}, {800, 100}, 76, layout::Gold, true);
        OverlayPanel::Label(strip, "Tagline", _houseAd.tagline, {0, -210}, {800, 70}, 40, layout::White, false);
        Image& play = OverlayPanel::Rounded(strip, "Play", {0, -300}, {420, 100}, layout::PlayColor, 50);
        OverlayPanel::Label(play.GetNode(), "Caption", "Play free", {}, {420, 100}, 46, layout::White, true);
        // In the top left corner: on the 900 x 750 rectangle the badge's centre is at (-450 + 40,
        // 375 - 30), which is (-410, 345).
        OverlayPanel::Label(strip, "Badge", "Ad", {-extent.x / 2 + 40, extent.y / 2 - 30}, {70, 44}, 30, layout::Muted,
                            true);
    }
    return &strip;
}

void LocalAdsService::PlaceBannerStrip(Node& strip, AdPosition position) const {
    // Worked out from the current screen size, so the same call serves a new strip and one that
    // has to move after the screen has changed.
    Vec2 centre = BannerCentre(strip.Size(), position, _engine->MainCamera().ScreenSize());
    strip.SetLocalPosition({centre.x, centre.y, 0});
}

void LocalAdsService::OpenBannerPage(Weak<BannerView> banner) {
    // With an ad or another page on the screen the tap opens nothing; the click has been reported
    // by then all the same.
    if (_showing) return;
    _showing = std::make_unique<Showing>();
    // ad stays empty, which is how Update and TapShowing tell a page from an ad. CloseShowing
    // later raises the closed event on this banner.
    _showing->banner = banner;
    OverlayPanel& cover = MakeCover("AdvertiserPage");
    Node& root = cover.GetNode();
    _showing->cover = &root;
    Weak<LocalAdsService> self(this);
    cover.Place(OverlayPanel::Label(root, "Badge", "Advertiser", layout::BadgePosition, layout::BadgeSize, 40,
                                    layout::Muted, true)
                    .GetNode(),
                OverlayPlace::Top);
    MakeCloseButton(cover, layout::ClosePosition, "CloseAd", [self] {
        if (self) self->CloseShowing(true);
    });
    Image& page = OverlayPanel::Rounded(root, "Page", {}, layout::BodySize, layout::CardColor, layout::BodyRadius);
    cover.Place(page.GetNode(), OverlayPlace::Stretch);
    OverlayPanel::Picture(page.GetNode(), "Hero", HousePicture(false), layout::HeroPosition,
                          {layout::PageHeroSize, layout::PageHeroSize});
    OverlayPanel::Label(page.GetNode(), "Title", _houseAd.title, layout::TitlePosition, layout::TitleSize,
                        layout::PageTitleFontSize, layout::Gold, true);
    OverlayPanel::Label(page.GetNode(), "Tagline", _houseAd.tagline, layout::TaglinePosition, layout::TaglineSize, 50,
                        layout::White, false);
    Later([banner] {
        if (banner) banner->OnAdFullScreenContentOpened.Raise();
    });
}

// --- Ad inspector -------------------------------------------------------------------------------

std::string LocalAdsService::InspectorText() const {
    std::string text;
    for (FullScreenFormat format : {FullScreenFormat::AppOpen, FullScreenFormat::Interstitial,
                                    FullScreenFormat::Rewarded, FullScreenFormat::RewardedInterstitial}) {
        std::string state = "not loaded";
        // Issue keeps one record per format, so the first match settles the state. No record means
        // "not loaded"; a record whose ad has been deleted means "released"; an ad that still
        // exists but was shown or destroyed reads as "used".
        for (auto it = _issued.rbegin(); it != _issued.rend(); ++it) {
            if (it->format != format) continue;
            if (!it->ad) state = "released";
            else state = it->ad->CanShowAd() ? "ready" : "used";
            break;
        }
        text += fmt::format("{}: {}\n", FormatName(format), state);
    }
    std::string_view fill = _fill == AdFill::Fill ? "fill" : _fill == AdFill::NoFill ? "no fill" : "error";
    text += fmt::format("Network: {}\nAd server: {}", NetworkReachable() ? "reachable" : "unreachable", fill);
    return text;
}

void LocalAdsService::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    // No fill does not keep the inspector from opening; it is listed in the text instead. When
    // several causes apply, an inspector already open is named first, then the network, then the
    // server error.
    if (_inspector || !NetworkReachable() || _fill == AdFill::Error) {
        AdError error = _inspector            ? AdError("The ad inspector is already open.", 1)
                        : NetworkReachable() ? AdError("Internal error.", 0)
                                             : AdError("Network error.", 2);
        Later([onClosed = std::move(onClosed), error] { onClosed(error); });
        return;
    }
    OverlayPanel& cover = MakeCover("AdInspector");
    Node& root = cover.GetNode();
    // Replaces the order that MakeCover gave the panel. The inspector is tracked in _inspector and
    // not in _showing, so it can be opened while an ad is up and closes on its own.
    root.SetSortingOrder(InspectorOrder);
    _inspector = &root;
    Weak<LocalAdsService> self(this);
    cover.Place(OverlayPanel::Label(root, "Title", "Ad inspector", layout::InspectorTitlePosition,
                                    layout::InspectorTitleSize, 64, layout::Gold, true)
                    .GetNode(),
                OverlayPlace::Top);
    Image& list = OverlayPanel::Rounded(root, "Formats", layout::FormatsPosition, layout::FormatsSize,
                                        layout::CardColor, 36);
    cover.Place(list.GetNode(), OverlayPlace::Top);
    // The text is taken once, when the panel opens; loads that finish while it is open appear the
    // next time.
    OverlayPanel::Label(list.GetNode(), "Lines", InspectorText(), layout::LinesPosition, layout::LinesSize, 48,
                        layout::White, false)
        .SetAlignment(TextAlignment::Left);
    MakeCloseButton(cover, layout::InspectorClosePosition, "CloseAdInspector", [self, onClosed = std::move(onClosed)] {
        if (!self) return;
        if (Node* node = self->_inspector.Get()) self->_engine->Destroy(node);
        // Cleared before the callback, so a handler that opens the inspector again is not told
        // that it is already open. A normal close passes no error and runs directly from the tap,
        // not through Later.
        self->_inspector.Reset();
        onClosed(std::nullopt);
    });
}

}  // namespace platform
