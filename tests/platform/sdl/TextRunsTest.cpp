// Splitting label text into plain and emoji runs.
#include "platform/sdl/TextRuns.h"

#include <gtest/gtest.h>

using namespace platform::sdl;

namespace {

struct RunCase {
    const char* text;
    std::vector<TextRun> runs;
};

class EmojiRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(EmojiRuns, SplitWhereTheFaceChanges) { EXPECT_EQ(SplitEmojiRuns(GetParam().text), GetParam().runs); }

INSTANTIATE_TEST_SUITE_P(
    Texts, EmojiRuns,
    ::testing::Values(
        RunCase{"Level 3", {{"Level 3", false}}},
        RunCase{"x12 💰", {{"x12 ", false}, {"💰", true}}},
        RunCase{"🐉 Dragon 🔥!", {{"🐉", true}, {" Dragon ", false}, {"🔥", true}, {"!", false}}},
        // A family joined by zero-width joiners stays one run; so do a skin tone and a red heart.
        RunCase{"👨‍👩‍👧 ok", {{"👨‍👩‍👧", true}, {" ok", false}}},
        RunCase{"👍🏽❤️", {{"👍🏽❤️", true}}},
        // A keycap: a plain digit asking for emoji presentation.
        RunCase{"Press 1️⃣", {{"Press ", false}, {"1️⃣", true}}},
        RunCase{"", {}}));

TEST(EmojiRuns, PictographTheEmojiFaceLacksStaysPlain) {
    auto onlyDragon = [](char32_t c) { return c == U'🐉'; };
    EXPECT_EQ(SplitEmojiRuns("★🐉", onlyDragon), (std::vector<TextRun>{{"★", false}, {"🐉", true}}));
}

// The emoji face draws a run without its presentation selectors, which it has no glyph for: a
// face drawn without shaping (the web build's) would put an empty glyph's width beside the emoji,
// and a picture fitted to the run's width would shrink the emoji and push it aside.
TEST(EmojiRuns, TheEmojiFaceGetsNoVariationSelectors) {
    EXPECT_EQ(WithoutVariationSelectors("❤️"), "❤");
    EXPECT_EQ(WithoutVariationSelectors("⚔️🛡️"), "⚔🛡");
    EXPECT_EQ(WithoutVariationSelectors("⚙︎"), "⚙");  // text presentation asked for
    EXPECT_EQ(WithoutVariationSelectors("👨‍👩‍👧"), "👨‍👩‍👧");  // joiners stay
    EXPECT_EQ(WithoutVariationSelectors("🐉"), "🐉");
    EXPECT_EQ(WithoutVariationSelectors(""), "");
}

TEST(EmojiRuns, BrokenUtf8ReadsAsReplacementCharacters) {
    // A lone continuation byte, a cut-off sequence and an overlong slash.
    std::string broken = std::string("a\x80") + "b\xE2\x82" + "\xC0\xAF";
    std::vector<char32_t> points = DecodeUtf8(broken);
    EXPECT_EQ(points, (std::vector<char32_t>{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
    std::string back;
    for (char32_t c : DecodeUtf8("é🐉")) AppendUtf8(back, c);
    EXPECT_EQ(back, "é🐉");
}

}  // namespace
