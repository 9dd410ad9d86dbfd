#pragma once
// std::from_chars for float and double. The web build's standard library (libc++ 14) has it for
// integers only; there these read through strtod/strtof instead, with the same rules: no leading
// blanks or '+', no "0x", the longest decimal number (with an optional exponent, "inf", "nan")
// from the start, errc::invalid_argument when there is none, errc::result_out_of_range (and the
// value untouched) when it is beyond the type's range. The game's numbers are plain decimals
// ("0.1", "-0", "1e39"), which both read the same.
#include <charconv>

namespace platform {

std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

// The strtod/strtof reading, also on builds that have std::from_chars (so that tests compare the
// two).
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, float& value);
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value);

}  // namespace platform
