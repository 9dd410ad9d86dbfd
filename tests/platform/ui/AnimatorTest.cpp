// The animator plays named states on its node, in game time.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "platform/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/PanelGroup.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;
using ::testing::HasSubstr;

namespace {

// Checks how an animator brings its node's scale, position and alpha to a named state's targets as
// frames pass. The fixture builds one node carrying an animator with a half-second Close state;
// the tests start states with Play, some of them adding their own first, and then step the game. A
// frame advances 1/60 s, so the frame counts below land on halfway and end points.
class AnimatorTest : public ::testing::Test {
protected:
    TestEngine game;
    Node* window = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        game.StartScene("GameScene", [](Scene& s) { s.CreateRoot("StartWindow"); });
        window = game->ActiveScene()->FindRoot("StartWindow");
        animator = window->AddBehaviour<Animator>();
        animator->AddState("Close", {.duration = 0.5f, .scaleTo = Vec3::Uniform(0)});
        game.Frames(1);  // the animator's first frame has passed
    }
};

TEST_F(AnimatorTest, PlayRecordsTheStateAndRunsItOverItsDuration) {
    animator->Play("Close");
    EXPECT_EQ(animator->State(), "Close");
    EXPECT_TRUE(animator->IsPlaying());
    game.Frames(15);  // 0.25 s
    // Halfway, 0.25 s of 0.5 s, the scale is midway between 1 and 0. The tolerance absorbs
    // rounding here; the end value must be exact.
    EXPECT_NEAR(window->LocalScale().x, 0.5f, 1e-4);
    game.Frames(15);
    EXPECT_EQ(window->LocalScale(), Vec3::Uniform(0));
    EXPECT_FALSE(animator->IsPlaying());
    // The name outlives the playback, so telling whether a state still runs takes IsPlaying.
    EXPECT_EQ(animator->State(), "Close");
}

TEST_F(AnimatorTest, UnknownStateWritesOneErrorNamingItAndChangesNothing) {
    animator->Play("Close");
    // Capturing starts after the valid Play, so the single error counted comes from the unknown
    // name.
    LogCapture log;
    animator->Play("Opne");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("'Opne'"));
    EXPECT_EQ(animator->State(), "Close");
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, FadeMoveAndStepOfTheBuilderTogether) {
    auto* group = window->AddBehaviour<PanelGroup>();
    window->SetLocalPosition({10, 20, 0});
    int started = 0;
    animator->AddState("Hide", {.duration = 1,
                                .moveBy = Vec3{0, 200, 0},
                                .fadeTo = 0.0f,
                                .onStart = [&](Node& n) {
                                    ++started;
                                    EXPECT_EQ(&n, window);
                                }});
    animator->Play("Hide");
    // No frame has run yet: Play itself calls onStart.
    EXPECT_EQ(started, 1);
    game.Frames(30);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
    // moveBy is an offset from where the node stood: 20 + 200 * 0.5 = 120 now, 220 at the end.
    EXPECT_NEAR(window->LocalPosition().y, 120, 1e-3);
    game.Frames(30);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_EQ(window->LocalPosition(), (Vec3{10, 220, 0}));
    EXPECT_EQ(window->LocalScale(), Vec3::One());  // the state does not scale
}

TEST_F(AnimatorTest, StateWithoutDurationAppliesAtOnceAndFollowsTheTimeScale) {
    animator->AddState("Hidden", {.scaleTo = Vec3::Uniform(0)});
    animator->Play("Hidden");
    // Checked without stepping a frame, so Play must have applied the scale itself.
    EXPECT_EQ(window->LocalScale(), Vec3::Uniform(0));
    EXPECT_FALSE(animator->IsPlaying());

    animator->AddState("Open", {.duration = 0.5f, .scaleTo = Vec3::One()});
    animator->Play("Open");
    game->GetTime().SetTimeScale(0);
    // At normal speed 60 frames would be twice the state's duration.
    game.Frames(60);
    EXPECT_EQ(window->LocalScale(), Vec3::Uniform(0));
    game->GetTime().SetTimeScale(1);
    game.Frames(30);
    EXPECT_EQ(window->LocalScale(), Vec3::One());
}

}  // namespace
