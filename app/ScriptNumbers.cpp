/*
 * A text passes two checks: IsPlainNumber settles which characters may appear, then FromChars
 * converts it and insists that the conversion used all of it. The out parameters are written only
 * on success, so a caller's default survives a bad text.
 */
#include "app/ScriptNumbers.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/FromChars.h"

namespace app {
namespace {

// Digits with at most one '.', and at least one digit; `allowPoint` false for whole numbers.
bool IsPlainNumber(std::string_view text, bool allowSign, bool allowPoint) {
    std::size_t i = 0;
    if (allowSign && i < text.size() && text[i] == '-') ++i;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && allowPoint && !point) point = true;
        else return false;
    }
    // Refuses "", "-" and ".", which hold no wrong character but no digit either.
    return digit;
}

template <typename T>
bool FromChars(std::string_view text, T& out) {
    T value{};
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>)
        read = platform::FromChars(text.data(), text.data() + text.size(), value);
    else
        read = std::from_chars(text.data(), text.data() + text.size(), value);
    auto [end, ec] = read;
    // Catches what the character check cannot: a number too large for T, such as 3000000000 for an
    // int.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseWholeNumber(std::string_view text, int& out) {
    return IsPlainNumber(text, true, false) && FromChars(text, out);
}

bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
    return IsPlainNumber(text, false, false) && FromChars(text, out);
}

bool ParseDecimal(std::string_view text, double& out) {
    if (!IsPlainNumber(text, true, true)) return false;
    double value = 0;
    if (!FromChars(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

long long FramesForSeconds(double seconds, int fps) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0) || fps <= 0) return 0;
    // At 60 fps 0.01 s is 0.6 frames and becomes 1; 0.5 s is 30 - 1e-6 before the ceiling and
    // stays 30.
    const double frames = std::ceil(seconds * fps - 1e-6);
    // Converting a double beyond long long's range is undefined: such a wait stays at the limit.
    constexpr double limit = 9.2e18;  // just below 2^63
    return frames >= limit ? static_cast<long long>(limit) : static_cast<long long>(frames);
}

}  // namespace app
