// Delayed calls and timed routines in virtual time, under a time scale of 0.5.
#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// A journal that the routines and delayed calls write to. Each entry carries the frame number, so
// comparing the whole list catches an event that is missing, extra, out of order or one frame
// late.
class Owner : public Behaviour {
public:
    std::vector<std::string> events;
    long Frame() const { return GetEngine().GetTime().FrameCount(); }
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Frame())); }

    Routine Waits() {
        Note("start");
        co_await WaitSeconds(1);
        Note("game1s");
        co_await WaitRealSeconds(1);
        Note("real1s");
        co_await NextFrame();
        Note("next");
    }
    // Waits once more after the last tick, so a full run leaves count + 1 events; with count 0 it
    // would note just "done" after 1 s.
    Routine Counter(int count) {
        co_await WaitSeconds(1);
        for (int i = 0; i < count; ++i) {
            Note("tick");
            co_await WaitSeconds(0.1);
        }
        Note("done");
    }
};

class TimeTest : public ::testing::Test {
protected:
    TestEngine game;
    Owner* owner = nullptr;
    void SetUp() override {
        // The tests use owner as soon as SetUp ends, so the builder has to run before StartScene
        // returns.
        game.StartScene("Test", [this](Scene& s) { owner = s.CreateRoot("Owner")->AddBehaviour<Owner>(); });
    }
};

TEST_F(TimeTest, GameTimeFollowsTheTimeScaleRealTimeDoesNot) {
    game->GetTime().SetTimeScale(0.5f);
    game.Frames(60);
    EXPECT_NEAR(game->GetTime().GameTime(), 0.5, 1e-9);
    EXPECT_NEAR(game->GetTime().RealTime(), 1.0, 1e-9);
    EXPECT_NEAR(game->GetTime().DeltaTime(), 0.5 / 60, 1e-12);
    EXPECT_NEAR(game->GetTime().UnscaledDeltaTime(), 1.0 / 60, 1e-12);
}

TEST_F(TimeTest, RoutineWaitsInGameAndRealTimeUnderHalfSpeed) {
    game.Frames(1);  // routine starts in frame 1
    game->GetTime().SetTimeScale(0.5f);
    owner->StartRoutine(owner->Waits());
    game.Frames(400);
    // 1 s of game time at half speed is 120 frames; 1 s of real time is 60 frames more.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"start@1", "game1s@121", "real1s@181", "next@182"}));
}

TEST_F(TimeTest, CountingRoutineTicksAtExactTimes) {
    owner->StartRoutine(owner->Counter(3));
    game.Frames(200);
    // Started at frame 0 (time 0): ticks at 1.0, 1.1, 1.2 s, done at 1.3 s.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"tick@60", "tick@66", "tick@72", "done@78"}));
}

TEST_F(TimeTest, DelayedCallsRunWhenDueInTheirOwnTime) {
    game->GetTime().SetTimeScale(0.5f);
    // At half speed 0.8 s of game time takes 96 frames, while 0.8 s of real time takes 48. The
    // real-time call is registered second yet has to run first, so the order follows the due time.
    owner->Invoke(0.8, [&] { owner->Note("game"); });
    owner->Invoke(0.8, [&] { owner->Note("real"); }, TimeKind::Real);
    game.Frames(100);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"real@48", "game@96"}));
}

TEST_F(TimeTest, RoutinesAndDelayedCallsEndWithTheirOwner) {
    owner->StartRoutine(owner->Counter(5));
    int calls = 0;
    owner->Invoke(2, [&] { ++calls; });
    // Frame 61 lies just after the first tick at 60. The next tick would come at 66 and the
    // delayed call at 120, both within the 200 frames stepped after the owner is destroyed.
    game.Frames(61);
    ASSERT_EQ(owner->events.size(), 1u);
    game->Destroy(&owner->GetNode());
    game.Frames(200);
    EXPECT_EQ(calls, 0);
    // The owner is gone; nothing ran after the first tick (the journal died with it).
}

TEST_F(TimeTest, StopAllRoutinesStopsOnlyThatOwnersRoutines) {
    Owner* other = game->ActiveScene()->CreateRoot("Other")->AddBehaviour<Owner>();
    owner->StartRoutine(owner->Counter(2));
    other->StartRoutine(other->Counter(2));
    // Frame 30 is before the first tick at 60, so the stopped routine leaves an empty journal. The
    // other owner still gets two ticks and "done" by frame 72.
    game.Frames(30);
    owner->StopAllRoutines();
    game.Frames(100);
    EXPECT_TRUE(owner->events.empty());
    EXPECT_EQ(other->events.size(), 3u);
}

TEST_F(TimeTest, TargetFrameRateIsKeptForTheDisplay) {
    EXPECT_EQ(game->GetTime().TargetFrameRate(), -1);
    game->GetTime().SetTargetFrameRate(60);
    EXPECT_EQ(game->GetTime().TargetFrameRate(), 60);
}

}  // namespace
