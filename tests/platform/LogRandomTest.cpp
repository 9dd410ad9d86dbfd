/*
 * Checks how log captures nest and what range and repeatability random draws have. An inner
 * capture holds the lines logged during its own scope, while the outer one goes on collecting all
 * of them. The random generator is shared state behind static calls, so each random test seeds it
 * first.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Log.h"
#include "platform/Random.h"

using namespace platform;

TEST(Log, SinksSeeLinesInOrderAndCaptureEndsWithItsScope) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("first");
        Log::Error("second");
        EXPECT_EQ(inner.Texts(), (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(inner.Errors(), (std::vector<std::string>{"second"}));
    }
    Log::Info("third");
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(Log::Format(LogLevel::Info, "x"), "[info] x");
    EXPECT_EQ(Log::Format(LogLevel::Error, "y"), "[error] y");
}

TEST(Random, IntegerDrawCoversItsHalfOpenRangeAndCollapsesWhenEmpty) {
    Random::Seed(1);
    std::set<int> seen;
    // Five values are possible, so 2000 draws all but surely hit each one, and the fixed seed
    // gives every run the same outcome.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // With the bounds reversed the first argument comes back, as for equal bounds.
    EXPECT_EQ(Random::Range(7, 3), 7);
}

TEST(Random, RealDrawStaysInsideBothEnds) {
    Random::Seed(2);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(0.2f, 0.4f);
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 0.4f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.201f);
    EXPECT_GT(hi, 0.399f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 100));
    Random::Seed(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 100), a[i]);
}
