/*
 * Checks the easing curves by the properties they share and by values worked out by hand. AllEases
 * feeds every curve to the tests of the ends, the symmetry and the names, so one added below
 * EaseCount is covered there without a change. The symmetry test finds partners through their
 * names, so it relies on the prefixes In, Out and InOut as well as on the formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Ease.h"

using namespace platform;

namespace {

// Needs the enum's values to run from 0 to EaseCount - 1 without gaps.
std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int i = 0; i < EaseCount; ++i) eases.push_back(static_cast<Ease>(i));
    return eases;
}

bool IsInOut(Ease e) { return EaseName(e).starts_with("InOut"); }
// An InOut name such as "InOutQuad" starts with "In" too, so it has to be ruled out.
bool IsIn(Ease e) { return EaseName(e).starts_with("In") && !IsInOut(e); }

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousAtBothEnds) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // The formulas themselves meet the ends, not only the clamp.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 2e-3f);
        // The margin must allow for steep curves: InCirc, a millionth before the end, is still
        // about sqrt(2e-6) = 0.0014 short of 1.
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1.0f, 2e-3f);
        // Times outside 0 to 1 are held at the ends, also for curves whose values overshoot in
        // between.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutCubic at 0.25 is half of InCubic at 0.5: 0.125 / 2 = 0.0625. OutBounce touches 1 at 1 /
    // 2.75 and 2 / 2.75 and falls to 0.75 halfway between them.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::InBack, 0.5f, 2.70158f / 8 - 1.70158f / 4},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::OutBounce, 2 / 2.75f, 1.0f},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutElastic, 0.075f, 1.0f},  // crosses the end on its first swing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OutIsTheMirrorOfInAndInOutIsSymmetric) {
    for (Ease e : AllEases()) {
        std::string name(EaseName(e));
        SCOPED_TRACE(name);
        // The ends are left out, having their own test. At i = 10 the symmetry check compares the
        // middle with itself, so an InOut curve must pass through 0.5 there.
        for (int i = 1; i < 20; ++i) {
            float t = static_cast<float>(i) / 20;
            if (IsInOut(e)) {
                EXPECT_NEAR(Evaluate(e, 1 - t), 1 - Evaluate(e, t), 1e-4f) << t;
                // Apart from Back and Elastic, which use their own constants here, the first half
                // is the In form squeezed into half the time and half the height.
                bool ownConstants = name.ends_with("Back") || name.ends_with("Elastic");
                // Dropping the five letters of "InOut" turns "InOutQuad" into "InQuad". The result
                // is dereferenced unchecked, so every InOut ease needs an In partner.
                Ease in = *EaseFromName("In" + name.substr(5));
                if (t < 0.5f && !ownConstants) {
                    EXPECT_NEAR(Evaluate(e, t), Evaluate(in, 2 * t) / 2, 1e-4f) << t;
                }
            } else if (IsIn(e)) {
                // Out eases get no branch of their own; they are checked here through their In
                // partner. For Quad at 0.5 that is 0.75 = 1 - 0.25.
                Ease out = *EaseFromName("Out" + name.substr(2));
                EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(e, 1 - t), 1e-4f) << t;
            }
        }
    }
}

TEST(Ease, BackAndElasticOvershootBounceDoesNot) {
    float lowest = 1, highest = 0;
    // The repeated step gathers rounding, so the last sample may miss 1; both extremes lie well
    // inside the range, so the checks do not depend on it.
    for (float t = 0; t <= 1; t += 0.01f) {
        lowest = std::min(lowest, Evaluate(Ease::InOutBack, t));
        highest = std::max(highest, Evaluate(Ease::InOutBack, t));
        if (t < 0.5f) {
            EXPECT_LE(Evaluate(Ease::InOutBack, t), 0.5f);
        }
        EXPECT_GE(Evaluate(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f);
    }
    // InOutBack's overshoot of 1.70158 x 1.525 dips about 10 % below 0 and rises as far above 1.
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.15f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.85f), 1.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0.0f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesFindNothing) {
    for (Ease e : AllEases()) EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    EXPECT_EQ(EaseFromName("InOutBack"), Ease::InOutBack);
    EXPECT_EQ(EaseFromName("OutQuad"), DefaultEase);
    // The lookup is exact: other case, an empty name or a trailing space gives an empty optional.
    EXPECT_FALSE(EaseFromName("inoutback"));
    EXPECT_FALSE(EaseFromName(""));
    EXPECT_FALSE(EaseFromName("InOutBack "));
}
