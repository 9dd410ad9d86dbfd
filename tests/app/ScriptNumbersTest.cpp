/*
 * Checks the parsers that turn script text into numbers and the conversion of seconds into frames.
 * The parsers return whether the whole text was a number and hand the value back through a
 * reference, so the tables pair each text with an optional that is empty where refusal is
 * expected. The frame conversion takes numbers already parsed and is checked for rounding and for
 * huge input.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/ScriptNumbers.h"

namespace {

TEST(ScriptNumbers, DecimalsAreStrict) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.3", 1.3}, {"2", 2.0},          {".5", 0.5},          {"-0.25", -0.25},     {"0", 0.0},
        {"", {}},     {"1e3", {}},         {"inf", {}},          {"nan", {}},          {"+1", {}},
        {"1.2.3", {}}, {" 1", {}},         {"1 ", {}},           {"0x10", {}},         {".", {}},
        {"-", {}},    {"1,5", {}},
    };
    for (const Case& c : cases) {
        // No row parses to -99, so finding it afterwards proves that a refusal wrote nothing.
        double value = -99;
        bool ok = app::ParseDecimal(c.text, value);
        EXPECT_EQ(ok, c.value.has_value()) << "'" << c.text << "'";
        if (c.value) {
            EXPECT_DOUBLE_EQ(value, *c.value) << c.text;
        } else {
            EXPECT_EQ(value, -99) << "a refused text must leave the output alone: " << c.text;
        }
    }
}

TEST(ScriptNumbers, WholeNumbersAreStrict) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // 2147483647 is the largest 32-bit int; one more must be refused, not wrapped to a negative
    // number.
    const Case cases[] = {{"0", 0},     {"78", 78},     {"-3", -3},       {"2147483647", 2147483647},
                          {"2147483648", {}}, {"1.0", {}}, {"12a", {}}, {"", {}}, {"+4", {}}, {"--4", {}}};
    for (const Case& c : cases) {
        int value = -99;
        EXPECT_EQ(app::ParseWholeNumber(c.text, value), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(value, *c.value) << c.text;
        }
    }
    std::uint64_t big = 0;
    EXPECT_TRUE(app::ParseUnsigned("18446744073709551615", big));
    EXPECT_EQ(big, UINT64_MAX);
    EXPECT_FALSE(app::ParseUnsigned("-1", big));
}

TEST(ScriptNumbers, WaitsAreWholeFramesRoundedUp) {
    struct Case {
        double seconds;
        int fps;
        long long frames;
    };
    // A part of a frame counts as a whole one: 1.3 s at 24 fps is 31.2 frames, so 32. Rounding
    // error must not add a frame, though: a plain ceiling of 78.00000000000001 would give 79.
    const Case cases[] = {
        {1.3, 60, 78},   // 1.3 * 60 is 78.00000000000001 in doubles: still 78
        {0.1, 60, 6},    {0.7, 60, 42}, {1.0 / 3, 60, 20}, {2.05, 60, 123},
        {0.01, 60, 1},   // a part of a frame is a whole frame
        {1.01, 60, 61},  {0.5, 30, 15}, {1.3, 24, 32},     {0, 60, 0},      {1, 1000, 1000},
        // Found by fuzzing: a wait beyond long long's range is held at its end, not converted
        // (undefined); the runner then refuses it as too long.
        {1e38, 60, 9'200'000'000'000'000'000LL}, {1.7e308, 1000, 9'200'000'000'000'000'000LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::FramesForSeconds(c.seconds, c.fps), c.frames) << c.seconds << " s at " << c.fps << " fps";
}

}  // namespace
