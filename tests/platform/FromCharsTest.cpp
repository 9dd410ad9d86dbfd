// The strtod reading that stands in for floating-point std::from_chars where the standard library
// lacks it (the web build's): on this build both exist, so every case must agree with the
// standard one, in value, in where the reading stops and in its error.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

#include "platform/FromChars.h"

namespace {

template <typename T>
void ExpectSameAsStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    T expected = T(-7), got = T(-7);  // untouched on failure
    std::from_chars_result standard = std::from_chars(first, last, expected);
    std::from_chars_result ours = platform::FromCharsByStrtod(first, last, got);
    EXPECT_EQ(ours.ec, standard.ec) << '"' << text << '"';
    EXPECT_EQ(ours.ptr - first, standard.ptr - first) << '"' << text << '"';
    if (standard.ec == std::errc()) {
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof(T)), 0) << '"' << text << "\" read " << got << ", not " << expected;
    } else {
        EXPECT_EQ(got, T(-7)) << '"' << text << '"';
    }
}

const char* const Cases[] = {
    "35", "0.1", "-0", "-0.0", "1e3", "2.5E-2", "3.4028235e38", "123456789.123456789", ".5", "5.", "1e", "1e+",
    "7x", "0.1.2", "inf", "-inf", "nan", "1e39", "1e-50", "1e400", "1e-400",
    "", "-", "+1", " 1", "x", "0x1p3", ".", "-.", "e5",
};

TEST(FromChars, FloatReadsAsTheStandardDoes) {
    for (const char* text : Cases) ExpectSameAsStandard<float>(text);
}

TEST(FromChars, DoubleReadsAsTheStandardDoes) {
    for (const char* text : Cases) ExpectSameAsStandard<double>(text);
}

}  // namespace
