// The consent form and a full-screen ad on the splash at once, in virtual time: the form is drawn
// above the ad and answered first, with real taps where its buttons are drawn, while the ad holds
// the game; the answer is kept, the flow hears the dismissal under the held game (a form closed
// without an answer comes back over the ad), the ad stays until its own close button, and the
// splash's last second runs once the ad has gone.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/ConsentService.h"
#include "platform/Engine.h"
#include "platform/LocalConsentService.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ConsentPopup.h"
#include "shell/GoogleAdMobController.h"
#include "shell/SceneNames.h"
#include "shell/SplashScene.h"
#include "support/TestEngine.h"

namespace shell {
namespace {

using platform::LocalConsentService;
using platform::Node;

constexpr std::string_view Form = "ConsentForm";
constexpr std::string_view Ad = "FullScreenAd";

class ConsentOverAdTest : public ::testing::Test {
protected:
    ConsentOverAdTest() {
        _engine->RegisterScene(std::string(scene_names::Entry), [](platform::Scene&) {});
        _engine.StartScene(std::string(scene_names::Splash), [this](platform::Scene& scene) {
            scene.CreateRoot("Ads")->AddBehaviour<GoogleAdMobController>();
            Node& splash = *scene.CreateRoot("Splash");
            _splash = splash.AddBehaviour<SplashScene>();
            _splash->progressBar = scene.CreateRoot("Fill")->AddBehaviour<platform::Image>();
            _popup = splash.AddBehaviour<ConsentPopup>("0123456789ABCDEF0123456789ABCDEF");
            _popup->SetEnabled(false);
        });
    }

    // The persistent root `name` while it is on the screen, else nullptr.
    Node* Shown(std::string_view name) {
        Node* root = _engine->PersistentScene().FindRoot(name);
        return root && !root->IsDestroyPending() && root->ActiveInHierarchy() ? root : nullptr;
    }
    // The node of the button on the screen that runs `operation`, or nullptr.
    Node* ButtonFor(std::string_view operation) {
        Node* found = nullptr;
        _engine->ForEachNode(
            [&](Node& node) {
                auto* button = node.GetBehaviour<platform::Button>();
                if (!found && button && button->Operation() == operation && !node.IsDestroyPending()) found = &node;
            },
            false);
        return found;
    }
    // A real tap where the button is drawn: the hit test decides what it lands on.
    void TapWhereDrawn(std::string_view operation) {
        Node* button = ButtonFor(operation);
        ASSERT_NE(button, nullptr) << operation;
        const platform::Vec3 at = button->WorldPosition();
        _engine->GetInput().QueueTapAt({at.x, at.y});
        _engine.Frames(1);
    }
    int Decision() { return _engine->Prefs().GetInt(LocalConsentService::DecisionKey, 0); }
    std::string SceneName() { return _engine->ActiveScene()->Name(); }

    testing_support::TestEngine _engine;
    SplashScene* _splash = nullptr;
    ConsentPopup* _popup = nullptr;
};

struct AnswerCase {
    std::string_view operation;
    int decision;
};

void PrintTo(const AnswerCase& answer, std::ostream* out) { *out << answer.operation; }

class ConsentAnswerOverAdTest : public ConsentOverAdTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswerOverAdTest, TheFormOverTheAppOpenAdIsAnsweredFirstAndTheAdClosesAfterwards) {
    // The form comes up 1.7 s in, the app-open ad in the frame after the bar is full (2 s).
    _engine.Seconds(2.1);
    ASSERT_TRUE(Shown(Form));
    ASSERT_TRUE(Shown(Ad));
    ASSERT_TRUE(_engine->GameHeld());
    EXPECT_GT(Shown(Form)->EffectiveSortingOrder(), Shown(Ad)->EffectiveSortingOrder());

    // The ad's close button lies under the form: a tap there lands on the form's dim.
    TapWhereDrawn("CloseAd");
    EXPECT_TRUE(Shown(Ad));
    EXPECT_TRUE(Shown(Form));

    const std::shared_ptr<platform::ConsentForm> answered = _popup->ConsentForm();
    platform::LogCapture log;
    TapWhereDrawn(GetParam().operation);
    EXPECT_EQ(Decision(), GetParam().decision);
    EXPECT_FALSE(Shown(Form));
    EXPECT_TRUE(Shown(Ad)) << "the ad under the form stays";
    EXPECT_TRUE(_engine->GameHeld());

    // The flow hears the dismissal under the held ad and loads a form again, which the now
    // obtained consent does not show: the flow ends there.
    _engine.Seconds(0.5);
    EXPECT_NE(_popup->ConsentForm(), answered) << "the dismissal reached the flow while the ad holds the game";
    EXPECT_EQ(_engine->Consent().GetConsentStatus(), platform::ConsentStatus::Obtained);
    EXPECT_FALSE(Shown(Form));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(SceneName(), scene_names::Splash) << "the splash waits while the ad is open";

    TapWhereDrawn("CloseAd");
    EXPECT_FALSE(Shown(Ad));
    EXPECT_TRUE(log.Contains("App open ad closed."));
    // The splash's last second, then the entry screen.
    _engine.Frames(59);
    EXPECT_EQ(SceneName(), scene_names::Splash);
    _engine.Frames(1);
    EXPECT_EQ(SceneName(), scene_names::Entry);
    EXPECT_FALSE(Shown(Form)) << "an answered consent is not asked again";
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswerOverAdTest,
                         ::testing::Values(AnswerCase{"Consent", LocalConsentService::Consented},
                                           AnswerCase{"DoNotConsent", LocalConsentService::NotConsented}),
                         [](const ::testing::TestParamInfo<AnswerCase>& answer) {
                             return std::string(answer.param.operation);
                         });

TEST_F(ConsentOverAdTest, AFormClosedWithoutAnAnswerOverTheAdComesBackOverIt) {
    _engine.Seconds(2.1);
    ASSERT_TRUE(Shown(Form) && Shown(Ad));
    TapWhereDrawn("CloseConsentForm");
    EXPECT_FALSE(Shown(Form));
    EXPECT_EQ(Decision(), 0);

    // Still required: the next form loads (0.1 s) and shows, over the ad that still holds the game.
    _engine.Seconds(0.15);
    ASSERT_TRUE(Shown(Form));
    EXPECT_TRUE(Shown(Ad));
    EXPECT_TRUE(_engine->GameHeld());
    TapWhereDrawn("Consent");
    EXPECT_EQ(Decision(), LocalConsentService::Consented);
    EXPECT_TRUE(Shown(Ad));
    TapWhereDrawn("CloseAd");
    EXPECT_FALSE(Shown(Ad));
}

TEST_F(ConsentOverAdTest, AFormThatLoadsWhileAnInterstitialHoldsTheGameComesUpOverItAndIsAnswered) {
    // The consent flow asks the service in its first frame (1.5 s); an interstitial opens right
    // after, before the service has answered.
    _engine.Seconds(1.55);
    ASSERT_TRUE(_popup->Enabled());
    ASSERT_FALSE(Shown(Form));
    GoogleAdMobController::instance()->ShowInterstitialAd();
    _engine.Frames(1);
    ASSERT_TRUE(Shown(Ad));
    ASSERT_TRUE(_engine->GameHeld());
    const float progress = _splash->myProgress;

    // The answers come in real time: the form is up over the ad 0.2 s after the request.
    _engine.Seconds(0.2);
    ASSERT_TRUE(Shown(Form));
    EXPECT_GT(Shown(Form)->EffectiveSortingOrder(), Shown(Ad)->EffectiveSortingOrder());
    TapWhereDrawn("DoNotConsent");
    EXPECT_EQ(Decision(), LocalConsentService::NotConsented);
    EXPECT_FALSE(Shown(Form));
    EXPECT_TRUE(Shown(Ad));
    EXPECT_EQ(_splash->myProgress, progress) << "the splash stands under the interstitial";

    platform::LogCapture log;
    TapWhereDrawn("CloseAd");
    EXPECT_FALSE(Shown(Ad));
    EXPECT_TRUE(log.Contains("Interstitial ad 1 closed."));
    _engine.Frames(2);
    EXPECT_GT(_splash->myProgress, progress) << "the splash goes on once the ad has closed";
}

}  // namespace
}  // namespace shell
