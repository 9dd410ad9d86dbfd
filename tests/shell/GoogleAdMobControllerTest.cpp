// The advertising controller on the local ads service, in virtual time: the app-open ad's 4-hour
// limit on the device clock, the gated operations without network, and the newest controller
// taking over from an older one whose answers then go unheard.
#include "shell/GoogleAdMobController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ads/LocalAdsService.h"
#include "support/AdDiagnostics.h"
#include "support/TestEngine.h"

namespace shell {
namespace {

using Lines = std::vector<std::string>;

class GoogleAdMobControllerTest : public ::testing::Test {
protected:
    GoogleAdMobController& Start() {
        _engine.StartScene("Game", [this](platform::Scene& scene) {
            _controller = scene.CreateRoot("Ads")->AddBehaviour<GoogleAdMobController>();
        });
        return *_controller;
    }
    // The start-up requests and their answers.
    void SettleStartUp() { _engine.Seconds(1); }

    testing_support::TestEngine _engine;
    GoogleAdMobController* _controller = nullptr;
};

struct ExpiryCase {
    double secondsOnTheClock;  // moved on the device clock after the load
    bool shows;
};

class AppOpenExpiryTest : public GoogleAdMobControllerTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(AppOpenExpiryTest, TheAppOpenAdShowsOnlyBeforeItsExpiry) {
    GoogleAdMobController& ads = Start();
    SettleStartUp();
    ASSERT_TRUE(ads.appOpenExpireTime());
    // The expiry is 4 hours after the load, on the device clock.
    platform::LocalTime expiry = *ads.appOpenExpireTime();
    platform::LocalTime now = _engine->Clock().Now();
    double left = std::chrono::duration<double>(expiry - now).count();
    ASSERT_GT(left, 4 * 3600 - 1.0) << "loaded within the last second";
    _engine->Clock().Advance(left - 4 * 3600 + GetParam().secondsOnTheClock);
    EXPECT_EQ(ads.IsAppOpenAdAvailable(), GetParam().shows);
    platform::LogCapture log;
    ads.ShowAppOpenAd();
    _engine.Frames(1);
    EXPECT_EQ(_engine->GameHeld(), GetParam().shows);
    EXPECT_EQ(log.Contains("App open ad opened."), GetParam().shows);
    if (!GetParam().shows) {
        EXPECT_TRUE(log.Lines().empty()) << "an expired ad logs nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, AppOpenExpiryTest,
                         ::testing::Values(ExpiryCase{3 * 3600 + 59 * 60, true}, ExpiryCase{4 * 3600 - 0.01, true},
                                           ExpiryCase{4 * 3600, false}, ExpiryCase{5 * 3600, false}));

TEST_F(GoogleAdMobControllerTest, GatedOperationsDoNothingWithoutNetwork) {
    using Operation = void (GoogleAdMobController::*)();
    const std::vector<Operation> gated{&GoogleAdMobController::ShowBannerAd, &GoogleAdMobController::Request_Banners,
                                       &GoogleAdMobController::ShowInterstitialAd,
                                       &GoogleAdMobController::Request_Interstitials};
    GoogleAdMobController& ads = Start();
    _engine->GetNetwork().SetReachability(platform::NetworkReachability::NotReachable);
    _engine.Frames(1);
    SettleStartUp();
    platform::LogCapture log;
    for (Operation operation : gated) (ads.*operation)();
    ads.ShowRewardedAd();
    _engine.Seconds(1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ads.bannerView(), nullptr);
    EXPECT_FALSE(_engine->GameHeld());

    // Reachable through carrier data counts as much as a local network.
    _engine->GetNetwork().SetReachability(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    ads.ShowBannerAd();
    EXPECT_TRUE(log.Contains("loadbanner"));
}

TEST_F(GoogleAdMobControllerTest, TheNewestControllerTakesOverAndTheOlderHearsNothingMore) {
    GoogleAdMobController& first = Start();
    _engine.Frames(1);  // the first controller's start-up requests are under way
    platform::Weak<GoogleAdMobController> older(&first);
    EXPECT_EQ(GoogleAdMobController::instance(), &first);
    EXPECT_EQ(first.GetNode().GetScene(), &_engine->PersistentScene()) << "it survives scene changes";

    platform::LogCapture log;
    auto* second = _engine->ActiveScene()->CreateRoot("LaterAds")->AddBehaviour<GoogleAdMobController>();
    EXPECT_EQ(GoogleAdMobController::instance(), second);
    _engine.Seconds(1);
    EXPECT_FALSE(older) << "the older controller is gone with its object";
    // Only the second controller's start-up and answers: one of each line.
    Lines texts = log.Texts();
    EXPECT_EQ(texts, (Lines{"Requesting App Open ad.", "Request_rewardedAd", "Requesting Rewarded ad.",
                            "Request_Interstitials1", "Requesting Interstitial ad.", "Initialization complete.",
                            "App Open ad loaded. Please background the app and return.", "Rewarded ad loaded.",
                            "Interstitial ad 1 loaded."}));
    EXPECT_NE(second->interstitialAd(), nullptr);
}

// The soak, the bot tests and the browser test pass over the controller's error lines by one
// list; a diagnostic added to (or taken from) the controller must be added to (or taken from) it.
TEST(GoogleAdMobControllerDiagnostics, TheSharedListHoldsEveryErrorLineOfTheController) {
    std::ifstream file(std::string(DECK_SOURCE_DIR) + "/shell/GoogleAdMobController.cpp");
    ASSERT_TRUE(file);
    std::stringstream source;
    source << file.rdbuf();
    const std::string text = source.str();
    std::set<std::string> logged;
    std::size_t literals = 0;
    const std::regex errorLine(R"re(Log::Error\("([^"]*)"\))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), errorLine); it != std::sregex_iterator(); ++it) {
        logged.insert((*it)[1]);
        ++literals;
    }
    std::size_t calls = 0;
    for (auto at = text.find("Log::Error("); at != std::string::npos; at = text.find("Log::Error(", at + 1)) ++calls;
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(literals, calls) << "every error line of the controller is a literal the list can hold";
    EXPECT_EQ(logged, testing_support::AdDiagnostics());
}

}  // namespace
}  // namespace shell
