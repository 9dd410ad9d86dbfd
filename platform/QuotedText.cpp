/*
 * Escapes text in one pass over its bytes. Utf8CharLength decides at each place whether a whole
 * character starts there; AppendEscaped copies, escapes or hex-writes accordingly and reports how
 * much input it used. QuotedText needs that count to tell whether the text was cut, while
 * PrintableText sets a limit that cannot cut.
 */
#include "platform/QuotedText.h"

#include <algorithm>

namespace platform {
namespace {

constexpr char Hex[] = "0123456789ABCDEF";

// Takes an unsigned byte so that both halves index Hex within 0..15; a negative char would not.
void AppendByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += Hex[byte >> 4];
    out += Hex[byte & 0xF];
}

// Appends text with control characters and invalid bytes escaped; with `quoted`, quotes and
// backslashes too. Stops before the character that would pass maxBytes of the input.
// Returns the input bytes taken.
std::size_t AppendEscaped(std::string& out, std::string_view text, bool quoted, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : Utf8CharLength(text.substr(i));
        // An invalid byte counts as one. With a limit of 60, a two-byte character starting at 59
        // is left out whole.
        if (i + (length == 0 ? 1 : length) > maxBytes) break;
        if (length == 0) {
            // Only this one byte is skipped, so a good character right after it survives: E2 41
            // becomes \xE2 and then A.
            AppendByte(out, byte);
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (text[i]) {
            case '"': out += quoted ? "\\\"" : "\""; break;
            case '\\': out += quoted ? "\\\\" : "\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (byte < 0x20 || byte == 0x7F)
                    AppendByte(out, byte);
                else
                    out += text[i];
        }
        ++i;
    }
    return i;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return 1;
    std::size_t length;
    // Only the second byte's range depends on the first; later ones take 80..BF. E0 80 80 fails
    // because 80 is below A0.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;   // no overlong forms
        if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        // Stray continuation bytes, C0 and C1 (which could only start overlong forms) and F5
        // upwards end here.
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

std::string QuotedText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 2);
    out += '"';
    const std::size_t taken = AppendEscaped(out, text, /*quoted=*/true, maxBytes);
    out += '"';
    // Compares input bytes, not the length of out, which escapes make longer.
    if (taken < text.size()) out += "...";
    return out;
}

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text, /*quoted=*/false, text.size());
    return out;
}

}  // namespace platform
