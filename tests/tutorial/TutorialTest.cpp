// The tutorial's step bookkeeping: the saved step, strictly ordered completion, the end of the
// tutorial, extra steps completed for good, and one registered tutorial per scene that ends with
// its scene.
#include "tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/PanelGroup.h"
#include "progress/SavedProgress.h"
#include "support/TestEngine.h"

namespace tutorial {

using progress::SavedProgress;

namespace {

// A scene "InventoryScene" with one tutorial of `steps` main and `dopSteps` extra panels that
// starts, on a fresh install, at `configuredStep`.
class TutorialTest : public ::testing::Test {
protected:
    // The steps and the configured number are filled in after AddBehaviour, so the tests rely on
    // OnCreated running once the builder has returned; run earlier, the last assignment would
    // overwrite the step it had read. `_stepsInScene` stays empty, so no main panel is ever
    // revealed and the tests see only the bookkeeping.
    Tutorial& Build(int steps, int dopSteps, int configuredStep, const std::string& scene = "InventoryScene") {
        _engine.StartScene(scene, [this, steps, dopSteps, configuredStep](platform::Scene& s) {
            platform::Node* root = s.CreateRoot("Tutorial");
            _tutorial = root->AddBehaviour<Tutorial>();
            for (int i = 0; i < steps; ++i)
                _tutorial->_steps.emplace_back(
                    root->CreateChild("Step" + std::to_string(i))->AddBehaviour<platform::PanelGroup>(0.0f));
            for (int i = 0; i < dopSteps; ++i)
                _tutorial->_dopSteps.emplace_back(
                    root->CreateChild("Dop" + std::to_string(i))->AddBehaviour<platform::PanelGroup>(0.0f));
            _tutorial->_currentStepNumber = configuredStep;
        });
        return *_tutorial;
    }
    SavedProgress Saved() { return SavedProgress(_engine.engine()); }

    testing_support::TestEngine _engine;
    Tutorial* _tutorial = nullptr;
};

// The first scene finds nothing saved and keeps the configured 0; the second is configured with 0
// too, so its 5 can only come from the save.
TEST_F(TutorialTest, AFreshInstallStartsAtTheConfiguredStepAndASavedStepWins) {
    EXPECT_EQ(Build(8, 1, 0).CurrentStepNumber(), 0);
    EXPECT_EQ(Tutorial::Instance(), _tutorial);

    Saved().SetTutorialStep(5);
    EXPECT_EQ(Build(8, 1, 0, "MapScene").CurrentStepNumber(), 5);
}

// Only the current step advances the tutorial; every other number leaves the saved step alone.
struct CompleteCase {
    const char* name;
    int current;
    int reported;
    int expectedCurrent;
    bool saved;
};

class TutorialCompleteTest : public TutorialTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(TutorialCompleteTest, AdvancesOnlyOnTheCurrentStep) {
    const CompleteCase& c = GetParam();
    Tutorial& tutorial = Build(8, 1, c.current);
    tutorial.CompleteStep(c.reported);
    EXPECT_EQ(tutorial.CurrentStepNumber(), c.expectedCurrent);
    // Reading with -1 as the fallback tells a step that was never written from one that was, since
    // no case expects to save -1.
    EXPECT_EQ(Saved().TutorialStep(-1), c.saved ? c.expectedCurrent : -1);
}

// With 8 panels the steps are 0 to 7, so completing 7 stores 8, which equals the panel count and
// means finished.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialCompleteTest,
                         ::testing::Values(CompleteCase{"CurrentStepAdvances", 3, 3, 4, true},
                                           CompleteCase{"EarlierStepChangesNothing", 5, 3, 5, false},
                                           CompleteCase{"LaterStepChangesNothing", 3, 4, 3, false},
                                           CompleteCase{"LastStepFinishes", 7, 7, 8, true}),
                         [](const ::testing::TestParamInfo<CompleteCase>& p) { return std::string(p.param.name); });

// Three panels, starting at step 1: the first report moves to 2, still below 3, so nothing is
// logged. The second moves to 3 and logs. The report of step 0 advances nothing but still ends in
// the finished branch and logs again.
TEST_F(TutorialTest, TheLastStepAndEveryLaterReportWriteFinishTutor) {
    Tutorial& tutorial = Build(3, 0, 1);
    platform::LogCapture log;
    tutorial.CompleteStep(1);
    EXPECT_TRUE(log.Texts().empty()) << "step 2 is still to come";
    tutorial.CompleteStep(2);
    EXPECT_TRUE(tutorial.IsFinished());
    tutorial.CompleteStep(0);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"FinishTutor", "FinishTutor"}));
    EXPECT_EQ(Saved().TutorialStep(0), 3) << "a finished tutorial keeps its saved step";
}

TEST_F(TutorialTest, AnExtraStepOnceCompletedNeverShowsAgainInAnyScene) {
    Tutorial& tutorial = Build(8, 2, 0);
    EXPECT_TRUE(tutorial.ShowDopStep(1));
    tutorial.CompleteDopStep(1);
    EXPECT_FALSE(tutorial.ShowDopStep(1));
    EXPECT_TRUE(tutorial.ShowDopStep(0)) << "the other extra step is not touched";

    // A new scene brings a new Tutorial with its own panels, so only the saved record can keep
    // extra step 1 away here.
    Tutorial& next = Build(8, 2, 0, "MapScene");
    EXPECT_FALSE(next.ShowDopStep(1));
    EXPECT_TRUE(Saved().TutorialDopStepCompleted(1));
}

// One extra panel makes 0 the only valid number; 1 and -1 sit just outside either end, and neither
// may leave a record behind.
TEST_F(TutorialTest, AnExtraStepTheSceneDoesNotHoldIsIgnoredAndNotRecorded) {
    Tutorial& tutorial = Build(8, 1, 0);
    EXPECT_FALSE(tutorial.ShowDopStep(1));
    tutorial.CompleteDopStep(1);
    tutorial.CompleteDopStep(-1);
    EXPECT_FALSE(Saved().TutorialDopStepCompleted(1));
    EXPECT_FALSE(Saved().TutorialDopStepCompleted(-1));
}

TEST_F(TutorialTest, ASecondTutorialInTheSameSceneStaysInert) {
    Tutorial& first = Build(8, 0, 2);
    // Saved after the first tutorial has read its step, so three numbers can be told apart: 2 in
    // the first, 6 saved, and 0, the member's default, in a second one that read nothing.
    Saved().SetTutorialStep(6);
    auto* second = _engine->ActiveScene()->CreateRoot("Second")->AddBehaviour<Tutorial>();
    EXPECT_EQ(Tutorial::Instance(), &first);
    EXPECT_EQ(second->CurrentStepNumber(), 0) << "it did not read the saved step";
    EXPECT_EQ(first.CurrentStepNumber(), 2);
}

TEST_F(TutorialTest, TheTutorialOfASceneThatWasLeftIsNoLongerReached) {
    Build(8, 0, 3);
    _engine->RegisterScene("GameScene", [](platform::Scene& s) { s.CreateRoot("Field"); });
    _engine->LoadSceneNow("GameScene");
    EXPECT_EQ(Tutorial::Instance(), nullptr);

    Saved().SetTutorialStep(4);
    // Since the first registration wins, one left over from the old scene would make this tutorial
    // inert, and it would report the configured 0 instead of the saved 4.
    Tutorial& next = Build(8, 0, 0, "MapScene");
    EXPECT_EQ(Tutorial::Instance(), &next) << "the next scene's tutorial registers itself";
    EXPECT_EQ(next.CurrentStepNumber(), 4);
}

}  // namespace
}  // namespace tutorial
