// The window's frame pacing in virtual time: the schedule, late frames, the longest step.
#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"

using platform::sdl::FramePacer;

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(FramePacer, FrameTimeFollowsTheTargetRateAndDefaultsToSixty) {
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(30), 1.0 / 30);
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(120), 1.0 / 120);
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(-1), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(0), 1.0 / 60);
}

TEST(FramePacer, TheFirstFrameStepsOneFrameAndTheNextIsDueOneFrameLater) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(5.0, kFrame), kFrame);
    EXPECT_NEAR(pacer.WaitAfter(5.004), kFrame - 0.004, 1e-12);
}

TEST(FramePacer, WaitsThatOvershootDoNotAddUp) {
    // Every wait oversleeps by 1 ms; the frames still start on the 60 Hz schedule, one frame
    // time apart on average, and each step is the real time since the last start.
    FramePacer pacer;
    double now = 0, game = 0;
    for (int frame = 0; frame < 600; ++frame) {
        game += pacer.BeginFrame(now, kFrame);
        now += 0.003;  // the frame's work
        now += pacer.WaitAfter(now) + 0.001;
    }
    EXPECT_NEAR(now, 600 * kFrame + 0.001, 1e-9);
    // The game kept up with real time: the steps add up to the 600 starts' span plus the first
    // frame's own step.
    EXPECT_NEAR(game, now, 1e-9);
}

TEST(FramePacer, AFrameLateByMoreThanAFrameStartsANewSchedule) {
    FramePacer pacer;
    pacer.BeginFrame(0, kFrame);
    // The work of the first frame took 50 ms: the second frame starts at once...
    EXPECT_DOUBLE_EQ(pacer.WaitAfter(0.050), 0);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(0.050, kFrame), 0.050);
    // ...and the third is due one frame after it, not squeezed in to catch up.
    EXPECT_NEAR(pacer.WaitAfter(0.052), 0.050 + kFrame - 0.052, 1e-12);
}

TEST(FramePacer, AFrameSlightlyLateKeepsTheSchedule) {
    FramePacer pacer;
    pacer.BeginFrame(0, kFrame);
    pacer.BeginFrame(kFrame + 0.002, kFrame);  // 2 ms late
    EXPECT_NEAR(pacer.WaitAfter(kFrame + 0.005), 2 * kFrame - (kFrame + 0.005), 1e-12);
}

TEST(FramePacer, AStallAdvancesTheGameByTheLongestStepAtMost) {
    FramePacer pacer;
    pacer.BeginFrame(0, kFrame);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(3.0, kFrame), FramePacer::LongestStep);
    EXPECT_NEAR(pacer.BeginFrame(3.0 + kFrame, kFrame), kFrame, 1e-12);
}

// Frames held out of sight for a minute: the game goes on by one frame, not by the time away.
TEST(FramePacer, AfterARestartTheNextFrameStepsOneFrameAndKeepsANewSchedule) {
    FramePacer pacer;
    pacer.BeginFrame(0, kFrame);
    pacer.BeginFrame(kFrame, kFrame);
    pacer.Restart();
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(60.0, kFrame), kFrame);
    EXPECT_NEAR(pacer.WaitAfter(60.0), kFrame, 1e-12);
    EXPECT_NEAR(pacer.BeginFrame(60.0 + kFrame, kFrame), kFrame, 1e-12);
}

TEST(FramePacer, AClockThatStandsStillStepsNothing) {
    FramePacer pacer;
    pacer.BeginFrame(1, kFrame);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(1, kFrame), 0);
}

}  // namespace
