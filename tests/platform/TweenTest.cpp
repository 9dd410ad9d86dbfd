/*
 * Checks the tween manager by stepping a real engine in fixed frames of 1/60 s and comparing node
 * values with numbers worked out by hand. A test starts tweens through the fixture, steps to a
 * chosen frame and reads the node or hooked value there, often in the frame before the end and
 * again in the end frame. Completion callbacks record the engine's frame count, which ties the end
 * of a tween to an exact frame. Times therefore translate directly: 0.5 s is 30 frames, and a
 * delay is added in front.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

constexpr double Frame = 1.0 / 60;

// Runs hooks in a frame's per-frame and after-frame steps.
class FrameHook : public Behaviour {
public:
    // Either hook may stay unset. Calling an empty std::function throws, hence the check before
    // each call.
    std::function<void()> onFrame, onAfterFrame;
    void OnFrame() override {
        if (onFrame) onFrame();
    }
    void OnAfterFrame() override {
        if (onAfterFrame) onAfterFrame();
    }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : engine(EngineConfig{folder.Path() / "data", folder.Path() / "prefs"}), node(*engine.PersistentScene().CreateRoot("n")) {}

    TweenManager& Tweens() { return engine.Tweens(); }
    long FrameCount() const { return engine.GetTime().FrameCount(); }
    void Frames(int n) { engine.StepFrames(n, Frame); }
    // Counts completions and remembers the frame of the last one.
    std::function<void()> Counter(int& count, long* frame = nullptr) {
        // The callback refers to the caller's counter and frame variable, so both must outlive the
        // last frame in which the tween can complete. The fixture's engine outlives the test body,
        // but it is no longer stepped by then.
        return [this, &count, frame] {
            ++count;
            if (frame) *frame = FrameCount();
        };
    }

    // The order of these members matters: the engine's configuration takes its paths from folder,
    // and node refers to an object inside the engine. They are destroyed in reverse, so the folder
    // outlives the engine that uses it.
    testing_support::TempFolder folder;
    Engine engine;
    Node& node;
};

}  // namespace

// --- Timing -------------------------------------------------------------------------------------

TEST_F(TweenTest, LinearTweenIsExactAtExactFramesAndCompletesInItsLastFrame) {
    int completed = 0;
    long completedFrame = -1;
    Tweens().LocalMove(node, {100, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete(Counter(completed, &completedFrame));
    for (int frame = 1; frame <= 40; ++frame) {
        engine.Step(Frame);
        float x = node.LocalPosition().x;
        if (frame < 30) {
            ASSERT_NEAR(x, 100.0f * frame / 30, 1e-3f) << frame;
            // The strict bound keeps the tween from reaching its target early; from frame 30 on
            // the value must equal the target exactly, which an interpolated result with rounding
            // might miss.
            ASSERT_LT(x, 100.0f) << frame;
            ASSERT_EQ(completed, 0) << frame;
        } else {
            ASSERT_EQ(x, 100.0f) << frame;
        }
        if (frame == 15) {
            EXPECT_NEAR(x, 50.0f, 1e-4f);
        }
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedFrame, 30);
    EXPECT_EQ(Tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    // Made in frame 5, once before the tween step (per-frame update) and once after it
    // (after-frame update): both count from frame 5's time and end in frame 35.
    Node& early = *engine.PersistentScene().CreateRoot("early");
    Node& late = *engine.PersistentScene().CreateRoot("late");
    auto* hook = node.AddBehaviour<FrameHook>();
    int earlyDone = 0, lateDone = 0;
    long earlyFrame = -1, lateFrame = -1;
    hook->onFrame = [&] {
        // This runs before the tween step of the same frame, so a manager that advanced new tweens
        // at once would already have moved the node in frame 5 and finished in frame 34.
        if (FrameCount() == 5)
            Tweens().LocalMove(early, {100, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete(Counter(earlyDone, &earlyFrame));
    };
    hook->onAfterFrame = [&] {
        if (FrameCount() == 5)
            Tweens().LocalMove(late, {100, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete(Counter(lateDone, &lateFrame));
    };
    Frames(5);
    EXPECT_EQ(early.LocalPosition().x, 0.0f);
    Frames(15);  // frame 20
    EXPECT_NEAR(early.LocalPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(late.LocalPosition().x, 50.0f, 1e-3f);
    Frames(14);  // frame 34
    EXPECT_LT(early.LocalPosition().x, 100.0f);
    EXPECT_EQ(earlyDone + lateDone, 0);
    Frames(1);
    EXPECT_EQ(early.LocalPosition().x, 100.0f);
    EXPECT_EQ(late.LocalPosition().x, 100.0f);
    EXPECT_EQ(earlyFrame, 35);
    EXPECT_EQ(lateFrame, 35);
}

// The delay of 0.25 s covers frames 1 to 15 and the movement frames 15 to 45. A waiting tween must
// not write, or it would undo the position set from outside in frame 14.
TEST_F(TweenTest, DelayLeavesTheValueAloneAndTheStartIsReadWhenTheDelayEnds) {
    int completed = 0;
    long completedFrame = -1;
    Tweens()
        .LocalMove(node, {100, 0, 0}, 0.5)
        .SetDelay(0.25)
        .SetEase(Ease::Linear)
        .OnComplete(Counter(completed, &completedFrame));
    Frames(5);
    EXPECT_EQ(node.LocalPosition().x, 0.0f);
    Frames(9);  // frame 14, still in the delay: someone else moves the node
    node.SetLocalPosition({20, 0, 0});
    EXPECT_EQ(node.LocalPosition().x, 20.0f);
    Frames(1);  // frame 15: the delay is over, the tween starts from 20
    EXPECT_NEAR(node.LocalPosition().x, 20.0f, 1e-3f);
    // Half way from 20 to 100 is 60. Had the start been read when the tween was made, it would be
    // 0 and this frame would show 50.
    Frames(15);  // frame 30: half way from 20 to 100
    EXPECT_NEAR(node.LocalPosition().x, 60.0f, 1e-3f);
    Frames(14);
    EXPECT_EQ(completed, 0);
    Frames(1);  // frame 45 = (0.25 + 0.5) s
    EXPECT_EQ(node.LocalPosition().x, 100.0f);
    EXPECT_EQ(completedFrame, 45);
}

TEST_F(TweenTest, FromIsWrittenAtOnceAndShowsDuringTheDelay) {
    int completed = 0;
    long completedFrame = -1;
    // The delay ends in frame 30 with no progress yet, so the scale is still 0 there and first
    // grows in frame 31. The 12 frames of 0.2 s then end in frame 42.
    Tweens().Scale(node, 1.0f, 0.2).SetDelay(0.5).From(0).OnComplete(Counter(completed, &completedFrame));
    EXPECT_EQ(node.LocalScale(), Vec3(0, 0, 0));  // before any frame
    Frames(30);
    EXPECT_EQ(node.LocalScale(), Vec3(0, 0, 0));
    Frames(1);
    EXPECT_GT(node.LocalScale().x, 0.0f);
    Frames(11);
    EXPECT_EQ(node.LocalScale(), Vec3::One());
    EXPECT_EQ(completedFrame, 42);
}

TEST_F(TweenTest, AZeroToZeroTweenAfterADelayHidesAtTheMomentItStarts) {
    // A damage number: pops in over 0.1 s, then vanishes at once 0.7 s after the call.
    Tweens().Scale(node, 1.0f, 0.1).From(0);
    // The start value given by From has to be kept through the delay. If it were read again in
    // frame 42 it would be 1, and the number would shrink over 0.3 s instead of vanishing at once.
    // The waiting tween must also leave the scale alone, since the first tween brings it to 1 by
    // frame 6.
    Tweens().Scale(node, 0.0f, 0.3).SetDelay(0.7).From(0);
    EXPECT_EQ(node.LocalScale().x, 0.0f);
    Frames(6);
    EXPECT_EQ(node.LocalScale().x, 1.0f);
    Frames(35);  // frame 41
    EXPECT_EQ(node.LocalScale().x, 1.0f);
    Frames(1);  // frame 42 = 0.7 s
    EXPECT_EQ(node.LocalScale().x, 0.0f);
    Frames(30);
    EXPECT_EQ(node.LocalScale().x, 0.0f);
    EXPECT_EQ(Tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, FromOfTheWrongShapeWritesAnErrorAndChangesNothing) {
    LogCapture log;
    node.SetLocalPosition({5, 6, 7});
    // A three-part position accepts neither a colour nor a pair. Both the error and the refusal to
    // write happen inside From, because no frame is stepped before the checks.
    Tweens().LocalMove(node, {0, 0, 0}, 0.5).From(Color{0, 0, 0, 0});
    Tweens().LocalMove(node, {0, 0, 0}, 0.5).From(Vec2{1, 2});
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(node.LocalPosition(), Vec3(5, 6, 7));
    // An anchored move works on x and y, so a pair fits here: it replaces 5 and 6 and keeps z at
    // 7.
    Tweens().AnchoredMove(node, {0, 0}, 0.5).From(Vec2{1, 2});
    EXPECT_EQ(node.LocalPosition(), Vec3(1, 2, 7));
}

// --- Loops --------------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsRunTheirCourseAndCompleteOnceAtTheEnd) {
    struct Sample {
        int frame;
        float x;
    };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<Sample> samples;
        int endFrame;
        float endX;
    };
    // One loop lasts 30 frames. A yoyo turns back at each multiple of 30, so an even number of
    // loops ends at 0 and an odd number at 100. A restart jumps from 100 to 0 there, which is why
    // it is sampled at 29 (29/30 of 100 = 96.667) and 31 (3.333) and not at 30.
    const Case cases[] = {
        {"yoyo 4: there, back, there, back", 4, LoopType::Yoyo,
         {{15, 50}, {30, 100}, {45, 50}, {60, 0}, {75, 50}, {90, 100}, {105, 50}}, 120, 0},
        {"yoyo 3 ends over there", 3, LoopType::Yoyo, {{30, 100}, {45, 50}, {60, 0}, {75, 50}}, 90, 100},
        {"restart 3", 3, LoopType::Restart, {{15, 50}, {29, 96.667f}, {31, 3.333f}, {45, 50}, {75, 50}}, 90, 100},
        {"one loop", 1, LoopType::Yoyo, {{15, 50}}, 30, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& target = *engine.PersistentScene().CreateRoot(c.name);
        int completed = 0;
        long completedFrame = -1;
        // The engine keeps running from case to case, so sample and end frames are counted from
        // here.
        long start = FrameCount();
        Tweens()
            .LocalMove(target, {100, 0, 0}, 0.5)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete(Counter(completed, &completedFrame));
        for (const Sample& s : c.samples) {
            // Steps just the frames still missing up to the sample. The samples of a case must
            // therefore be in rising order and lie before its end frame.
            Frames(static_cast<int>(start + s.frame - FrameCount()));
            EXPECT_NEAR(target.LocalPosition().x, s.x, 1e-2f) << "frame " << s.frame;
        }
        Frames(static_cast<int>(start + c.endFrame - 1 - FrameCount()));
        EXPECT_EQ(completed, 0);
        Frames(1);
        EXPECT_EQ(target.LocalPosition().x, c.endX);
        EXPECT_EQ(completedFrame - start, c.endFrame);
        // Two more seconds' worth of loops would fit in here, so a tween that went on or completed
        // twice would show.
        Frames(60);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(target.LocalPosition().x, c.endX);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Node& other = *engine.PersistentScene().CreateRoot("other");
    int completed = 0;
    Tweens().LocalMove(node, {100, 0, 0}, 0.5).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Counter(completed));
    Tweens().LocalMove(other, {100, 0, 0}, 0.5).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Counter(completed));
    for (int k = 1; k <= 40; ++k) {  // 20 s
        Frames(15);
        // The restarting tween is read in the middle of its loop, away from the jump at the loop's
        // end. The yoyo is read at the turning points: 100 after an odd number of loops, 0 after
        // an even one.
        EXPECT_NEAR(other.LocalPosition().x, 50.0f, 1e-2f);
        Frames(15);
        EXPECT_NEAR(node.LocalPosition().x, k % 2 == 1 ? 100.0f : 0.0f, 1e-2f) << k;
    }
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens().RunningCount(), 2u);
}

TEST_F(TweenTest, AnEndlessLoopStaysBetweenItsEndsAfterAFrameOfMoreLoopsThanAnIntegerHolds) {
    Node& other = *engine.PersistentScene().CreateRoot("other");
    Tweens().LocalMove(node, {100, 0, 0}, 0.5).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Tweens().LocalMove(other, {100, 0, 0}, 0.5).SetEase(Ease::Linear).SetLoops(-1);
    Frames(1);
    // 1e300 s are 2e300 loops, far beyond long long's range; then an ordinary frame.
    for (double step : {1e300, Frame}) {
        // Converting a floating-point number that is too large for the integer type is undefined
        // in C++, so a loop count of 2e300 cannot simply be cast to find the direction or the
        // remainder.
        engine.Step(step);
        for (Node* moved : {&node, &other}) {
            // Just the range is checked: doubles near 1e300 lie much further apart than one loop,
            // so the position within the loop has no meaningful value.
            EXPECT_GE(moved->LocalPosition().x, 0.0f) << step;
            EXPECT_LE(moved->LocalPosition().x, 100.0f) << step;
        }
    }
    EXPECT_EQ(Tweens().RunningCount(), 2u);
}

TEST_F(TweenTest, EndlessYoyoWithADelayPulsesBetweenTheTwoValues) {
    // A pulsing button: to 1, then from 0.3 s on between 1 and 0.9 without end.
    Tweens().Scale(node, 1.0f, 0.3).SetEase(Ease::Linear).From(0);
    // Both tweens meet in frame 18: the first writes 1 there, and the second reads its start in
    // the same frame. If the second read before that write, it would start from 17/18, about 0.94,
    // and the highest value below would stay under 1.
    Tweens().Scale(node, 0.9f, 0.3).SetDelay(0.3).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(18);
    EXPECT_NEAR(node.LocalScale().x, 1.0f, 1e-4f);
    float lowest = 2, highest = 0;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        lowest = std::min(lowest, node.LocalScale().x);
        highest = std::max(highest, node.LocalScale().x);
    }
    EXPECT_NEAR(lowest, 0.9f, 1e-4f);
    EXPECT_NEAR(highest, 1.0f, 1e-4f);
}

// --- Stopping -----------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsTheNodesTweensWhereTheyAreWithoutCallbacksButNotItsChildren) {
    Node& child = *node.CreateChild("child");
    int completed = 0, childCompleted = 0;
    Tweens().LocalMove(node, {100, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete(Counter(completed));
    Tweens().Scale(node, 2.0f, 0.5).OnComplete(Counter(completed));
    // This one is killed while still waiting. It would have run from frame 60 to 90, inside the
    // 105 frames stepped in total, so a survivor would change the scale and the count.
    Tweens().Scale(node, 3.0f, 0.5).SetDelay(1).From(0.5f).OnComplete(Counter(completed));
    Tweens().LocalMove(child, {100, 0, 0}, 0.5).OnComplete(Counter(childCompleted));
    Frames(15);
    Vec3 scale = node.LocalScale();
    Tweens().Kill(node);
    // The count drops as soon as Kill returns, without another frame; the child's tween is the one
    // left.
    EXPECT_EQ(Tweens().RunningCount(), 1u);
    Frames(90);
    EXPECT_NEAR(node.LocalPosition().x, 50.0f, 1e-3f);
    EXPECT_EQ(node.LocalScale(), scale);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(child.LocalPosition().x, 100.0f);
    EXPECT_EQ(childCompleted, 1);
}

TEST_F(TweenTest, HandleKillsItsTweenAndTellsWhetherItRuns) {
    int completed = 0;
    TweenHandle kept = Tweens().LocalMove(node, {100, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete(Counter(completed)).Handle();
    // Ends in frame 6, so the handle is asked about a tween that has already finished. The other
    // tween is killed after 10 of its 30 frames, which leaves the node at a third of the way.
    TweenHandle finished = Tweens().Scale(node, 2.0f, 0.1).Handle();
    EXPECT_TRUE(kept.IsActive());
    Frames(10);
    EXPECT_FALSE(finished.IsActive());
    EXPECT_TRUE(kept.IsActive());
    kept.Kill();
    EXPECT_FALSE(kept.IsActive());
    Frames(30);
    EXPECT_NEAR(node.LocalPosition().x, 100.0f / 3, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens().RunningCount(), 0u);
    // A handle that was never given a tween accepts Kill and reports that nothing runs.
    TweenHandle empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, TweensOfADestroyedNodeEndSilently) {
    Node* child = node.CreateChild("child");
    int completed = 0, setsAfterDestroy = 0;
    bool destroyed = false;
    float level = 0;
    Tweens().LocalMove(*child, {100, 0, 0}, 0.5).OnComplete(Counter(completed));
    // Its delay would end in frame 120, and 131 frames are stepped in total, so a tween left
    // behind would try to start on the destroyed node.
    Tweens().Scale(*child, 2.0f, 0.5).SetDelay(2).OnComplete(Counter(completed));  // still waiting
    Tweens()
        .Float(
            *child, [&] { return level; },
            [&](float v) {
                level = v;
                // The setter writes to a local variable and not to the node, so a write after the
                // destruction can be counted here.
                if (destroyed) ++setsAfterDestroy;
            },
            1, 0.5)
        .OnComplete(Counter(completed));
    TweenHandle handle = Tweens().Rotate(*child, {0, 0, 90}, 0.5).Handle();
    Frames(10);
    engine.Destroy(child);
    destroyed = true;
    Frames(1);
    EXPECT_EQ(Tweens().RunningCount(), 0u);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(node.Children().size(), 0u);
    Frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(setsAfterDestroy, 0);
}

// --- Properties ---------------------------------------------------------------------------------

TEST_F(TweenTest, RotationTurnsTheShortestWayWhenAsked) {
    struct Case {
        float from, to;
        RotateMode mode;
        float halfway;
    };
    // The shortest way adds or subtracts whole turns to keep the path within 180 degrees: from 350
    // to 10 it goes up 20 to 370 and passes 360 half way, and from 0 to 270 it goes down 90 and
    // passes -45. The plain mode interpolates the numbers as given, so 350 to 10 passes 180.
    const Case cases[] = {
        {350, 10, RotateMode::ShortestWay, 360},
        {10, 350, RotateMode::ShortestWay, 0},
        {-170, 170, RotateMode::ShortestWay, -180},
        {0, 270, RotateMode::ShortestWay, -45},
        {350, 10, RotateMode::Plain, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        node.SetLocalRotation({c.from, 0, c.from});
        Tweens().Rotate(node, {c.to, 0, c.to}, 1.0, c.mode).SetEase(Ease::Linear);
        float previous = c.from;
        float step = (c.halfway - c.from) / 30;
        for (int frame = 1; frame < 60; ++frame) {
            Frames(1);
            float z = node.LocalRotation().z;
            EXPECT_NEAR(z - previous, step, 1e-3f) << frame;  // steady, in one direction
            previous = z;
            if (frame == 30) {
                EXPECT_NEAR(z, c.halfway, 1e-3f);
                EXPECT_NEAR(node.LocalRotation().x, c.halfway, 1e-3f);
            }
        }
        Frames(1);
        // The path from 350 ends at 370, yet the node must hold 10, so the last frame writes the
        // requested angles and not the end of the path.
        EXPECT_EQ(node.LocalRotation(), Vec3(c.to, 0, c.to));  // the angles asked for, exactly
    }
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    node.SetLocalPosition({100, 50, 0});
    node.SetLocalScale(2);
    Node& card = *node.CreateChild("card");
    card.SetLocalPosition({10, 10, 0});  // world (120, 70)
    // The target is a world coordinate. Under a parent at y 50 with scale 2, world y 0 is local y
    // -25, while the world x of 120 must not move.
    Tweens().MoveY(card, 0, 0.5);
    Tweens().ScaleX(card, 0.5f, 0.5);
    // Runs alongside the x tween with a shorter duration. If either wrote the whole scale vector,
    // it would overwrite the axis the other one is changing.
    Tweens().ScaleY(card, 3.0f, 0.3);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_NEAR(card.WorldPosition().x, 120.0f, 1e-3f);
    }
    EXPECT_NEAR(card.WorldPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(card.LocalScale(), Vec3(0.5f, 3, 1));

    Node& map = *engine.PersistentScene().CreateRoot("map");
    map.SetLocalPosition({7, -300, 2});
    Tweens().AnchoredMoveY(map, -1000, 1);
    Tweens().LocalMoveY(node, 200, 1).From(0);
    EXPECT_EQ(node.LocalPosition(), Vec3(100, 0, 0));
    Frames(60);
    EXPECT_EQ(map.LocalPosition(), Vec3(7, -1000, 2));
    EXPECT_EQ(node.LocalPosition(), Vec3(100, 200, 0));

    // The parent now stands at (100, 200) with scale 2, so world x 0 is local x (0 - 100) / 2 =
    // -50.
    Tweens().Move(card, {0, 0, 0}, 0.5);  // world position, under a moved and scaled parent
    Tweens().LocalMove(map, {1, 2, 3}, 0.5);
    Frames(30);
    EXPECT_NEAR(card.WorldPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(card.WorldPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(card.LocalPosition().x, -50.0f, 1e-3f);
    EXPECT_EQ(map.LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, HookedValuesAreReadAtTheStartAndWrittenEveryFrame) {
    float fill = 0.2f;
    Color color{1, 1, 1, 1};
    Tweens()
        .Float(node, [&] { return fill; }, [&](float v) { fill = v; }, 1, 0.5)
        .SetDelay(0.25)
        .SetEase(Ease::Linear);
    Tweens().ColorTo(node, [&] { return color; }, [&](Color c) { color = c; }, {0, 1, 0, 0.5f}, 0.5).SetEase(Ease::Linear);
    Frames(14);
    // Changed one frame before the delay ends, so the tween starts from 0.6 and is at 0.8 half way
    // to 1. A start read at creation would give 0.6 in frame 30.
    fill = 0.6f;
    Frames(1);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.g, 1.0f, 1e-4f);
    EXPECT_NEAR(color.a, 0.75f, 1e-4f);
    Frames(15);  // frame 30
    EXPECT_EQ(color, (Color{0, 1, 0, 0.5f}));
    EXPECT_NEAR(fill, 0.8f, 1e-4f);
    // The node is what the tween belongs to, even though its values go elsewhere, so killing the
    // node's tweens also stops the writes to fill.
    Tweens().Kill(node);
    Frames(30);
    EXPECT_NEAR(fill, 0.8f, 1e-4f);

    Tweens().Float(node, [&] { return fill; }, [&](float v) { fill = v; }, 0, 0.1).From(1);
    EXPECT_EQ(fill, 1.0f);
    Frames(6);
    EXPECT_EQ(fill, 0.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens().LocalMove(node, {100, 0, 0}, 0.5);
    Frames(15);
    // Out-quad is 1 - (1 - t)²; at half time that is 0.75 of the way.
    EXPECT_NEAR(node.LocalPosition().x, 75.0f, 1e-3f);
}

// --- Clocks -------------------------------------------------------------------------------------

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScaleRealTimeOnesDoNot) {
    engine.GetTime().SetTimeScale(0.5f);
    Node& real = *engine.PersistentScene().CreateRoot("real");
    Node& realDelayed = *engine.PersistentScene().CreateRoot("realDelayed");
    int gameDone = 0, realDone = 0, delayedDone = 0;
    long gameFrame = -1, realFrame = -1, delayedFrame = -1;
    Tweens().LocalMove(node, {100, 0, 0}, 0.5).SetEase(Ease::Linear).OnComplete(Counter(gameDone, &gameFrame));
    Tweens()
        .LocalMove(real, {100, 0, 0}, 0.5)
        .SetEase(Ease::Linear)
        .SetTimeKind(TimeKind::Real)
        .OnComplete(Counter(realDone, &realFrame));
    // The time kind applies to the delay as well: (0.25 + 0.5) s of real time is 45 frames. A
    // delay counted in game time would take 30 frames by itself and end the tween in frame 60.
    Tweens()
        .LocalMove(realDelayed, {100, 0, 0}, 0.5)
        .SetDelay(0.25)
        .SetTimeKind(TimeKind::Real)
        .OnComplete(Counter(delayedDone, &delayedFrame));
    Frames(15);
    EXPECT_NEAR(real.LocalPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(node.LocalPosition().x, 25.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(node.LocalPosition().x, 50.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(realFrame, 30);
    EXPECT_EQ(delayedFrame, 45);
    EXPECT_EQ(gameFrame, 60);

    // With a scale of 0 game time stands still, so the first tween stays at its start while the
    // real-time one finishes in 30 frames.
    engine.GetTime().SetTimeScale(0);
    node.SetLocalPosition({0, 0, 0});
    real.SetLocalPosition({0, 0, 0});
    Tweens().LocalMove(node, {100, 0, 0}, 0.5);
    Tweens().LocalMove(real, {100, 0, 0}, 0.5).SetTimeKind(TimeKind::Real);
    Frames(30);
    EXPECT_EQ(node.LocalPosition().x, 0.0f);
    EXPECT_EQ(real.LocalPosition().x, 100.0f);
}

// --- Punches and shakes -------------------------------------------------------------------------

TEST_F(TweenTest, PunchSwingsAroundTheStartWithinItsVectorAndReturnsExactly) {
    int completed = 0;
    long completedFrame = -1;
    // With full elasticity the swings alternate around the start and shrink by thirds: 1 + 0.3 =
    // 1.3, then 1 - 0.2 = 0.8. The last frame must restore the scale exactly, or repeated punches
    // would let it drift.
    Tweens().PunchScale(node, Vec3::Uniform(0.3f), 0.5, 3, 1).OnComplete(Counter(completed, &completedFrame));
    float lowest = 1, highest = 1;
    for (int frame = 1; frame < 30; ++frame) {
        Frames(1);
        Vec3 s = node.LocalScale();
        ASSERT_LE(std::fabs(s.x - 1), 0.3f + 1e-5f) << frame;
        ASSERT_EQ(s.x, s.y);
        ASSERT_EQ(s.x, s.z);
        lowest = std::min(lowest, s.x);
        highest = std::max(highest, s.x);
    }
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(highest, 1.3f, 1e-4f);  // three swings: the first reaches the full punch
    EXPECT_NEAR(lowest, 0.8f, 1e-4f);   // the second, two thirds of it, the other way
    Frames(1);
    EXPECT_EQ(node.LocalScale(), Vec3::One());
    EXPECT_EQ(completedFrame, 30);
}

TEST_F(TweenTest, PunchWithoutElasticityNeverPassesItsStart) {
    node.SetLocalRotation({0, 0, 45});
    // With an elasticity of 0 the swings stay on the punch's side of 45, so the angle may return
    // to the start but not fall below it.
    Tweens().PunchRotation(node, {0, 0, 30}, 1.0, 4, 0);
    float lowest = 45;
    for (int frame = 1; frame < 60; ++frame) {
        Frames(1);
        lowest = std::min(lowest, node.LocalRotation().z);
    }
    EXPECT_GE(lowest, 45.0f);
    Frames(1);
    EXPECT_EQ(node.LocalRotation(), Vec3(0, 0, 45));
}

TEST_F(TweenTest, PunchPlayedAsAYoyoLoopEndsOnItsStartAndCompletesOnce) {
    node.SetLocalScale(0.9f);
    node.SetLocalPosition({3, 4, 0});
    int completed = 0;
    long completedFrame = -1;
    // Four loops of 1 s make 240 frames. The even number of yoyo loops still has to finish on the
    // original 0.9, after which the callback runs once. The position punch below ends in frame 30
    // and must not disturb the scale.
    Tweens().PunchScale(node, Vec3::Uniform(0.1f), 1, 2, 1).SetLoops(4, LoopType::Yoyo).OnComplete(Counter(completed, &completedFrame));
    Tweens().PunchPosition(node, {10, 0, 0}, 0.5, 2, 0.5f);
    float farthest = 0;
    for (int frame = 1; frame < 240; ++frame) {
        Frames(1);
        farthest = std::max(farthest, std::fabs(node.LocalScale().x - 0.9f));
        ASSERT_NEAR(node.LocalPosition().y, 4.0f, 1e-5f);
    }
    EXPECT_NEAR(farthest, 0.1f, 2e-3f);
    EXPECT_EQ(node.LocalPosition(), Vec3(3, 4, 0));
    Frames(1);
    EXPECT_EQ(node.LocalScale(), Vec3::Uniform(0.9f));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedFrame, 240);
}

TEST_F(TweenTest, ShakeIsTheSameForTheSameSeedStaysWithinItsStrengthAndReturns) {
    auto shake = [&](std::uint64_t seed) {
        // The shake draws from the shared random generator, so seeding has to come before the
        // tween is made.
        Random::Seed(seed);
        Node& card = *engine.PersistentScene().CreateRoot("card");
        card.SetLocalRotation({0, 0, 30});
        Tweens().ShakeRotation(card, 0.5, 20, 7, 90, false);
        std::vector<float> angles;
        for (int frame = 1; frame < 30; ++frame) {
            Frames(1);
            angles.push_back(card.LocalRotation().z);
            EXPECT_LE(std::fabs(angles.back() - 30), 20.0f + 1e-4f);
            EXPECT_EQ(card.LocalRotation().x, 0.0f);
        }
        Frames(1);
        EXPECT_EQ(card.LocalRotation(), Vec3(0, 0, 30));
        return angles;
    };
    std::vector<float> first = shake(7);
    // This run begins 30 frames after the first one, and the angles are compared for exact
    // equality. The shake must therefore depend on the time since its own start, without rounding
    // left over from the engine's running clock.
    EXPECT_EQ(shake(7), first);
    EXPECT_NE(shake(8), first);
    float farthest = 0;
    for (float a : first) farthest = std::max(farthest, std::fabs(a - 30));
    EXPECT_NEAR(farthest, 20.0f, 1.5f);  // the first step is a full swing
}

TEST_F(TweenTest, ShakeWithFadeOutShrinksAndMovesOnlyXAndY) {
    Random::Seed(3);
    node.SetLocalPosition({10, 20, 5});
    // The z strength of 100 is there to be ignored: if it were used, z would visibly leave 5.
    Tweens().ShakePosition(node, 1.0, {8, 4, 100}, 10, 45, true);
    float early = 0, late = 0;
    for (int frame = 1; frame < 60; ++frame) {
        Frames(1);
        Vec3 p = node.LocalPosition();
        ASSERT_LE(std::fabs(p.x - 10), 8.0f + 1e-4f);
        ASSERT_LE(std::fabs(p.y - 20), 4.0f + 1e-4f);
        ASSERT_EQ(p.z, 5.0f);
        // Dividing by the strength of each axis makes 1 the full swing in both, so the two halves
        // of the shake can be compared by a single number.
        float off = std::hypot((p.x - 10) / 8, (p.y - 20) / 4);  // the walk's distance from its start
        if (frame < 30) early = std::max(early, off);
        if (frame > 30) late = std::max(late, off);
    }
    EXPECT_GT(early, 0.8f);
    EXPECT_LT(late, 0.55f);
    Frames(1);
    EXPECT_EQ(node.LocalPosition(), Vec3(10, 20, 5));

    Tweens().ShakeScale(node, 0.3, Vec3::Uniform(0.2f));
    Frames(10);
    EXPECT_NE(node.LocalScale(), Vec3::One());
    EXPECT_EQ(node.LocalScale().z, 1.0f);
    Frames(8);
    EXPECT_EQ(node.LocalScale(), Vec3::One());
}

// --- Callbacks ----------------------------------------------------------------------------------

TEST_F(TweenTest, ACompletionCallbackCanStartTheNextTweenWhichBeginsNextFrame) {
    int secondDone = 0;
    long secondFrame = -1;
    // The new tween is added while the manager is still working through its tweens in frame 30. It
    // must neither disturb that pass nor advance in it, so the scale is still 1 after this frame
    // and the second tween ends in frame 60.
    Tweens().LocalMove(node, {100, 0, 0}, 0.5).OnComplete([&] {
        Tweens().Scale(node, 2.0f, 0.5).SetEase(Ease::Linear).OnComplete(Counter(secondDone, &secondFrame));
    });
    Frames(30);
    EXPECT_EQ(node.LocalScale().x, 1.0f);
    EXPECT_EQ(Tweens().RunningCount(), 1u);
    Frames(15);
    EXPECT_NEAR(node.LocalScale().x, 1.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(secondFrame, 60);
    EXPECT_EQ(node.LocalScale().x, 2.0f);
}

TEST_F(TweenTest, ACompletionCallbackCanKillOtherTweensAndItsOwn) {
    Node& other = *engine.PersistentScene().CreateRoot("other");
    int otherDone = 0, done = 0;
    TweenHandle longOne = Tweens().LocalMove(other, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Counter(otherDone)).Handle();
    Tweens().LocalMove(node, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Counter(otherDone));
    Tween& shortOne = Tweens().Scale(node, 2.0f, 0.25);
    // The handle is taken before the callback is set because the callback uses it to kill the very
    // tween that is completing.
    TweenHandle self = shortOne.Handle();
    shortOne.OnComplete([&] {
        ++done;
        // These kills happen inside the manager's own step, so removing tweens must not upset the
        // pass in progress. Both moves were made earlier and have already advanced in frame 15, to
        // 15/60 of 100 = 25, where they stay.
        longOne.Kill();
        self.Kill();
        Tweens().Kill(node);  // its own node: the move of the same node stops too
    });
    Frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node.LocalScale().x, 2.0f);
    Frames(60);
    EXPECT_EQ(otherDone, 0);
    EXPECT_NEAR(other.LocalPosition().x, 25.0f, 1e-3f);  // advanced in frame 15 before the kill
    EXPECT_NEAR(node.LocalPosition().x, 25.0f, 1e-3f);
    EXPECT_EQ(Tweens().RunningCount(), 0u);
}
