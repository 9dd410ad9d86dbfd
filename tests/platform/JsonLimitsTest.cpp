// Parsing outside JSON with a depth limit, and the text of log lines built from outside text.
#include "platform/JsonLimits.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/QuotedText.h"

using namespace platform;

namespace {

// Builds arrays nested exactly as deep as the argument, with an empty one innermost: Nested(2) is
// "[[]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonLimits, NestingUpToTheLimitParsesAndOneLevelMoreIsRefused) {
    std::string error;
    EXPECT_FALSE(ParseJsonLimited(Nested(JsonLimits::MaxDepth), &error).is_discarded()) << error;
    // The loop counts from 0 through MaxDepth, so MaxDepth + 1 objects open around the value 1 and
    // as many braces close them. Apart from its depth the text is valid JSON, so only the limit
    // can refuse it.
    const std::string objects = [] {
        std::string text;
        for (int i = 0; i <= JsonLimits::MaxDepth; ++i) text += "{\"a\":";
        return text + "1" + std::string(JsonLimits::MaxDepth + 1, '}');
    }();
    // The last text never closes its brackets. It must still be reported as too deep, not as a
    // syntax error, so parsing has to stop at the limit instead of running on to the end.
    for (const std::string& text : {Nested(JsonLimits::MaxDepth + 1), objects, Nested(100000), std::string(100000, '[')}) {
        SCOPED_TRACE(text.substr(0, 10));
        error.clear();
        EXPECT_TRUE(ParseJsonLimited(text, &error).is_discarded());
        EXPECT_EQ(error, JsonLimits::TooDeepText());
    }
}

TEST(JsonLimits, BadTextAndNumbersBeyondDoubleRangeAreRefusedWithAReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"1e999", "number overflow"}, {"-1e999", "number overflow"}, {"[1,", "syntax error"},
        {"", "syntax error"},         {"{\"a\" 1}", "syntax error"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_TRUE(ParseJsonLimited(text, &error).is_discarded()) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        // The JSON library starts its messages with this tag; the reason handed to the caller must
        // come without it.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    EXPECT_EQ(ParseJsonLimited("{\"a\":[1,2.5,\"x\"]}").dump(), "{\"a\":[1,2.5,\"x\"]}");
}

TEST(QuotedText, ACutNeverSplitsAUtf8CharacterAndBadBytesAreEscaped) {
    // The limit counts bytes of the source text, without the quotes or dots: a limit of 4 lets the
    // four-byte character through whole, and the dots after the closing quote tell that '!' was
    // dropped.
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string shown;
    } cases[] = {
        {"ab\xC3\xA9", 3, "\"ab\"..."},                    // é would straddle the cut
        {"ab\xC3\xA9", 4, "\"ab\xC3\xA9\""},
        {"\xF0\x9F\x94\xA5!", 2, "\"\"..."},               // 🔥 is four bytes
        {"\xF0\x9F\x94\xA5!", 4, "\"\xF0\x9F\x94\xA5\"..."},
        {"\xff\xfe", 10, "\"\\xFF\\xFE\""},
        {"\xC3", 10, "\"\\xC3\""},                         // a character cut short in the file
        {"\xC0\xAF", 10, "\"\\xC0\\xAF\""},                // an overlong '/'
        {"\xED\xA0\x80", 10, "\"\\xED\\xA0\\x80\""},      // a surrogate
        {"a\"b\\c\n\x1b", 20, "\"a\\\"b\\\\c\\n\\x1B\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedText(c.text, c.maxBytes), c.shown) << c.text;
}

TEST(QuotedText, PrintableTextKeepsTextButEscapesControlsAndBadBytes) {
    // Unlike QuotedText, this leaves quotes and backslashes as they are.
    EXPECT_EQ(PrintableText("line 4: 'get \x1b[31m' \"x\\y\" caf\xC3\xA9\t\xff"),
              "line 4: 'get \\x1B[31m' \"x\\y\" caf\xC3\xA9\\t\\xFF");
    EXPECT_EQ(Log::Format(LogLevel::Error, "a\nb\r\x07"), "[error] a\\nb\\r\\x07");
}

}  // namespace
