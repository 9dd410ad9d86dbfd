#include "platform/FromChars.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// strtod reads more than from_chars: blanks and a '+' (refused here), and hexadecimal, where
// from_chars reads the "0" before the 'x' only (the end of the text it may read is moved there).
bool StartsLikeFromChars(const char* first, const char*& last) {
    if (first == last) return false;
    const char* digits = *first == '-' ? first + 1 : first;
    if (digits == last) return false;
    char c = *digits;
    bool digitOrPoint = (c >= '0' && c <= '9') || c == '.';
    if (!digitOrPoint && c != 'i' && c != 'I' && c != 'n' && c != 'N') return false;
    if (c == '0' && digits + 1 != last && (digits[1] == 'x' || digits[1] == 'X')) last = digits + 1;
    return true;
}

template <typename T>
std::from_chars_result ReadByStrtod(const char* first, const char* last, T& value, T (*read)(const char*, char**)) {
    if (!StartsLikeFromChars(first, last)) return {first, std::errc::invalid_argument};
    // strtod needs a terminated string; the text is copied (the game's numbers are short).
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T read_value = read(text.c_str(), &end);
    std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    // An overflow reads as infinity, an underflow as a tiny number or zero: both are beyond range.
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = read_value;
    return {first + used, std::errc()};
}

float StrToFloat(const char* text, char** end) { return std::strtof(text, end); }
double StrToDouble(const char* text, char** end) { return std::strtod(text, end); }

}  // namespace

std::from_chars_result FromCharsByStrtod(const char* first, const char* last, float& value) {
    return ReadByStrtod(first, last, value, &StrToFloat);
}

std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value) {
    return ReadByStrtod(first, last, value, &StrToDouble);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return FromCharsByStrtod(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return FromCharsByStrtod(first, last, value);
}
#endif

}  // namespace platform
