// The local ads service in virtual time: loads answer after their latency as the fill mode says,
// a shown ad raises its events in a real service's order, a rewarded ad pays only once its
// countdown has run out, and while an ad covers the screen the game stands still and gets no taps.
#include "platform/ads/LocalAdsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Network.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Drives a local ads service frame by frame through a test engine and compares its callbacks with
// exact frame counts. The fixture starts a scene holding a counting probe, and its helpers request
// an interstitial, write the ad's events as strings into one list, and tap buttons found by their
// operation name. A typical test loads, runs LoadFrames so that the answer arrives, shows the ad,
// and steps on until the events, the held game or the reward can be checked. Answers and events
// arrive while frames run, so a check made before stepping still sees the old state.
constexpr int FramesPerSecond = 60;
// The cast drops any fraction of a frame; a latency of half a second, for example, would give 30.
// The load test checks both LoadFrames - 1 and LoadFrames, so the latency has to come to a whole
// number of frames.
const int LoadFrames = static_cast<int>(LocalAdsService::LoadLatency * FramesPerSecond);
const int CountdownFrames = static_cast<int>(LocalAdsService::AdSeconds * FramesPerSecond);

// Counts its frames and taps and keeps a delayed call pending, to see whether the game runs.
class GameProbe : public Behaviour {
    DECK_BEHAVIOUR(GameProbe, Behaviour)
public:
    void OnFrame() override { ++frames; }
    // Together with SetCatchesTaps in the fixture this offers the probe as a tap target, so a tap
    // count of zero under an ad means that the tap was withheld.
    bool HandlesTaps() const override { return true; }
    void OnTap(Node&) override { ++taps; }
    int frames = 0;
    int taps = 0;
};

class LocalAdsServiceTest : public ::testing::Test {
protected:
    LocalAdsServiceTest() {
        _engine.StartScene("Game", [this](Scene& scene) {
            Node& node = *scene.CreateRoot("Probe");
            node.SetCatchesTaps(true);
            _probe = node.AddBehaviour<GameProbe>();
        });
        // Runs before each test body, so a test that needs a frame count has to take its own
        // baseline from the probe.
        _engine.Frames(1);
    }
    // The reference cast throws std::bad_cast if the engine holds another ads service. The
    // concrete type gives the tests SetFill and FailNextShow.
    LocalAdsService& Ads() { return dynamic_cast<LocalAdsService&>(_engine->Ads()); }

    // Loads an interstitial; the answer lands in _ad / _error / _answers.
    void LoadInterstitial() {
        Ads().LoadInterstitialAd("unit", AdRequest{},
                                 [this](std::unique_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                                     // Counted rather than flagged, so that a second answer to one
                                     // load shows up. Each answer overwrites both the ad and the
                                     // error of the one before.
                                     ++_answers;
                                     _ad = std::move(ad);
                                     _error = std::move(error);
                                 });
    }
    // Subscribes to every event of the held ad, recording their names in order.
    void Record(FullScreenAd& ad) {
        // Record has to run before the frame that raises the events. The handlers capture the
        // fixture and append to one list, so order and payload can be compared together.
        ad.OnAdFullScreenContentOpened.Subscribe([this] { _events.push_back("opened"); });
        ad.OnAdImpressionRecorded.Subscribe([this] { _events.push_back("impression"); });
        ad.OnAdPaid.Subscribe([this](const AdValue& v) {
            // The order test expects "paid USD 1500", so the value must print without decimals.
            _events.push_back("paid " + v.CurrencyCode + " " + std::to_string(v.Value));
        });
        ad.OnAdClicked.Subscribe([this] { _events.push_back("click"); });
        ad.OnAdFullScreenContentClosed.Subscribe([this] { _events.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.Subscribe(
            [this](const AdError& e) { _events.push_back("failed " + e.GetMessage()); });
    }
    void TapButton(std::string_view operation) {
        Node* found = nullptr;
        _engine->ForEachNode(
            [&](Node& node) {
                // The walk goes on after a match, so the test on found keeps the first button with
                // that operation.
                if (auto* b = node.GetBehaviour<Button>(); b && b->Operation() == operation && !found) found = &node;
            },
            false);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(found, nullptr) << operation;
        // The tap is only queued here and the frame below handles it, so each TapButton call also
        // moves the ad's countdown on by one frame.
        _engine->GetInput().QueueTapOn(found);
        _engine.Frames(1);
    }

    // Declared first and therefore destroyed last: an ad still held in _ad is released while the
    // engine and its service exist.
    testing_support::TestEngine _engine;
    GameProbe* _probe = nullptr;
    std::unique_ptr<InterstitialAd> _ad;
    std::optional<AdError> _error;
    int _answers = 0;
    std::vector<std::string> _events;
};

struct FillCase {
    AdFill fill;
    bool network;
    bool delivers;
    // Empty means that no error is reported, which covers a delivered ad as well as NoFill, where
    // neither an ad nor an error arrives.
    std::optional<std::string> error;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LocalAdsLoadTest : public LocalAdsServiceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LocalAdsLoadTest, AnswersOnceAfterTheLatencyAsTheFillSays) {
    const FillCase& c = GetParam();
    Ads().SetFill(c.fill);
    _engine->GetNetwork().SetReachability(c.network ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                    : NetworkReachability::NotReachable);
    LoadInterstitial();
    _engine.Frames(LoadFrames - 1);
    EXPECT_EQ(_answers, 0) << "not before the latency";
    _engine.Frames(1);
    ASSERT_EQ(_answers, 1);
    EXPECT_EQ(_ad != nullptr, c.delivers);
    // Reduces the error to its message so that "no error" and a given text go through the same
    // comparison.
    EXPECT_EQ(_error ? std::optional<std::string>(_error->GetMessage()) : std::nullopt, c.error);
    if (_ad) EXPECT_TRUE(_ad->CanShowAd());
    // A second full latency passes, long enough for a repeated answer to appear.
    _engine.Frames(LoadFrames);
    EXPECT_EQ(_answers, 1) << "a load answers once";
}

INSTANTIATE_TEST_SUITE_P(Modes, LocalAdsLoadTest,
                         ::testing::Values(FillCase{AdFill::Fill, true, true, std::nullopt},
                                           FillCase{AdFill::NoFill, true, false, std::nullopt},
                                           FillCase{AdFill::Error, true, false, "Internal error."},
                                           FillCase{AdFill::Fill, false, false, "Network error."}));

TEST_F(LocalAdsServiceTest, AShownAdRaisesItsEventsInOrderAndHoldsTheGameUntilClosed) {
    LoadInterstitial();
    _engine.Frames(LoadFrames);
    ASSERT_TRUE(_ad);
    Record(*_ad);
    // Something of the game that is due while the ad is open.
    bool delayedRan = false;
    // Due after 30 running frames, as is the tween below, while the ad stays open for more than
    // 120. Either would have finished if the game's clock had moved.
    _probe->Invoke(0.5, [&] { delayedRan = true; });
    Node& moving = _probe->GetNode();
    _engine->Tweens().LocalMove(moving, {100, 0, 0}, 0.5);

    _ad->Show();
    EXPECT_FALSE(_ad->CanShowAd()) << "a shown ad cannot be shown again";
    EXPECT_TRUE(_events.empty()) << "the events come from the service's next update";
    // The baselines are taken after Show but before the next frame, so the frame that opens the ad
    // must already leave the game standing.
    int framesBefore = _probe->frames;
    double gameTimeBefore = _engine->GetTime().GameTime();
    _engine.Frames(1);
    EXPECT_EQ(_events, (std::vector<std::string>{"opened", "impression", "paid USD 1500"}));
    EXPECT_TRUE(_engine->GameHeld());

    _engine.Frames(120);
    _engine->GetInput().QueueTapOn(&_probe->GetNode());
    _engine.Frames(1);
    EXPECT_EQ(_probe->frames, framesBefore) << "no frame callbacks under the ad";
    EXPECT_EQ(_probe->taps, 0) << "no tap reaches the game";
    EXPECT_EQ(_engine->GetTime().GameTime(), gameTimeBefore);
    EXPECT_FALSE(delayedRan);
    EXPECT_EQ(moving.LocalPosition().x, 0);

    // The click has to come first, since closing takes the ad off the screen.
    TapButton("ClickAd");
    TapButton("CloseAd");
    EXPECT_EQ(_events.back(), "closed");
    EXPECT_EQ(_events[_events.size() - 2], "click");
    _engine.Frames(1);
    EXPECT_FALSE(_engine->GameHeld());
    // The game clock stood still, so the full half second was still to run when the ad closed; 0.6
    // seconds covers it with a little to spare.
    _engine.Seconds(0.6);
    EXPECT_TRUE(delayedRan) << "the game goes on where it stood";
    EXPECT_FLOAT_EQ(moving.LocalPosition().x, 100);
    EXPECT_GT(_probe->frames, framesBefore);
}

TEST_F(LocalAdsServiceTest, ARewardedAdPaysWhenItsCountdownHasRunOutAndNotWhenClosedEarly) {
    std::unique_ptr<RewardedAd> rewarded;
    auto load = [&] {
        Ads().LoadRewardedAd("unit", AdRequest{}, [&](std::unique_ptr<RewardedAd> ad, std::optional<AdError>) {
            rewarded = std::move(ad);
        });
        _engine.Frames(LoadFrames);
        ASSERT_TRUE(rewarded);
    };
    std::vector<double> rewards;
    load();
    rewarded->Show([&](const Reward& reward) { rewards.push_back(reward.Amount); });
    // The countdown is measured from Show, so the frame that opens the ad counts towards it.
    _engine.Frames(CountdownFrames - 1);
    EXPECT_TRUE(rewards.empty()) << "one frame before the countdown ends";
    _engine.Frames(1);
    EXPECT_EQ(rewards, std::vector<double>{10});
    _engine.Frames(60);
    EXPECT_EQ(rewards.size(), 1u) << "paid once";
    TapButton("CloseAd");

    load();
    rewarded->Show([&](const Reward& reward) { rewards.push_back(reward.Amount); });
    // Half the countdown, one frame for the tap and then a whole countdown more: a timer that
    // survived the close would have paid by the end. The count of 1 is the first ad's reward, as
    // both ads write to the same list.
    _engine.Frames(CountdownFrames / 2);
    TapButton("CloseAd");
    _engine.Frames(CountdownFrames);
    EXPECT_EQ(rewards.size(), 1u) << "closed early: no reward";
}

TEST_F(LocalAdsServiceTest, AFailedShowRaisesOnlyTheFailureAndCoversNothing) {
    LoadInterstitial();
    _engine.Frames(LoadFrames);
    Record(*_ad);
    Ads().FailNextShow();
    _ad->Show();
    _engine.Frames(1);
    EXPECT_EQ(_events, std::vector<std::string>{"failed The ad could not be presented."});
    EXPECT_FALSE(_engine->GameHeld());
    // The failed attempt used the ad up, so a second Show reports a different error instead of
    // trying again.
    _ad->Show();
    _engine.Frames(1);
    EXPECT_EQ(_events.back(), "failed The ad has already been shown.");
}

TEST_F(LocalAdsServiceTest, AnAdReleasedWhileOnTheScreenLeavesACoverThatStillCloses) {
    LoadInterstitial();
    _engine.Frames(LoadFrames);
    _ad->Show();
    _engine.Frames(1);
    // The test gives up its only handle while the cover is up; the close button must still be
    // there for TapButton to find.
    _ad.reset();
    _engine.Frames(CountdownFrames);
    ASSERT_TRUE(_engine->GameHeld());
    TapButton("CloseAd");
    _engine.Frames(1);
    EXPECT_FALSE(_engine->GameHeld());
}

TEST_F(LocalAdsServiceTest, ABannerShowsItselfOnceLoadedAtItsPositionAndHides) {
    std::unique_ptr<BannerView> banner = Ads().CreateBannerView("unit", AdSize::Banner, AdPosition::Top);
    std::vector<std::string> events;
    banner->OnBannerAdLoaded.Subscribe([&] { events.push_back("loaded"); });
    banner->OnAdImpressionRecorded.Subscribe([&] { events.push_back("impression"); });
    banner->OnAdPaid.Subscribe([&](const AdValue&) { events.push_back("paid"); });
    banner->LoadAd(AdRequest{});
    EXPECT_EQ(banner->StateName(), "loading");
    _engine.Frames(LoadFrames);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    Node* strip = _engine->PersistentScene().FindRoot("BannerAd");
    ASSERT_NE(strip, nullptr);
    // 75 is half of 150, which is three units for each of the strip's 50 points.
    EXPECT_FLOAT_EQ(strip->WorldPosition().y, 1920 - 75) << "a 50-point strip at the top";
    _engine.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "paid"}));
    EXPECT_FALSE(_engine->GameHeld()) << "a banner does not hold the game";
    banner->Hide();
    // Hiding switches the node off without destroying it, so the pointer may still be used here.
    // After the view is released the strip is looked up by name again, because the old pointer no
    // longer counts.
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_EQ(banner->StateName(), "hidden");
    banner.reset();
    _engine.Frames(1);
    EXPECT_EQ(_engine->PersistentScene().FindRoot("BannerAd"), nullptr) << "the strip goes with its view";
}

}  // namespace
}  // namespace platform
