/*
 * Cuts UTF-8 text into alternating plain and emoji runs, so that each can be drawn with its own
 * face. The text is decoded to code points, each is assigned to a run, and the runs are encoded
 * back to UTF-8. Marks and joined characters stay with what precedes them, since a sequence split
 * over two runs could not form one glyph. Malformed bytes become U+FFFD, so the runs need not
 * match the input byte for byte.
 */
#include "platform/sdl/TextRuns.h"

namespace platform::sdl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentation = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

// Marks that belong to the character before them, whatever run it is in.
bool IsCombiningMark(char32_t c) {
    return c == kZeroWidthJoiner || c == kTextPresentation || c == kEmojiPresentation || c == kKeycap ||
           (c >= 0x1F3FB && c <= 0x1F3FF) ||  // skin tones
           (c >= 0xE0020 && c <= 0xE007F);    // tag sequences (flags of regions)
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest value allowed for each length, indexed by length. It rejects overlong forms: C0
        // 80 decodes to 0, below 0x80.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so a valid character right after a broken sequence
            // survives: E2 82 41 gives two replacements, then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

// Expects a code point no higher than 0x10FFFF, as DecodeUtf8 yields. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsEmojiCodePoint(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) ||  // pictographs, faces, transport, flags' letters
           (c >= 0x2600 && c <= 0x27BF) ||    // weather, hearts, dingbats
           (c >= 0x2300 && c <= 0x23FF) ||    // watch, hourglass, media buttons
           (c >= 0x2B00 && c <= 0x2BFF) ||    // stars, squares, arrows
           c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

std::string WithoutVariationSelectors(std::string_view run) {
    std::string out;
    out.reserve(run.size());
    for (char32_t c : DecodeUtf8(run))
        if (c != kTextPresentation && c != kEmojiPresentation) AppendUtf8(out, c);
    return out;
}

std::vector<TextRun> SplitEmojiRuns(std::string_view text, const std::function<bool(char32_t)>& hasEmojiGlyph) {
    std::vector<char32_t> points = DecodeUtf8(text);
    std::vector<TextRun> runs;
    bool joinNext = false;  // the previous code point was a joiner inside an emoji
    for (std::size_t i = 0; i < points.size(); ++i) {
        char32_t c = points[i];
        bool emoji;
        // A mark at the very start has no run to join and is classified like any other character.
        if (IsCombiningMark(c) && !runs.empty()) {
            emoji = runs.back().emoji;
        } else if (joinNext) {
            emoji = true;
        } else {
            // With an empty hasEmojiGlyph, every character counts as having a glyph.
            bool pictograph = IsEmojiCodePoint(c) && (!hasEmojiGlyph || hasEmojiGlyph(c));
            // A plain character asking for emoji presentation, or a keycap: 1️⃣ ©️
            char32_t next = i + 1 < points.size() ? points[i + 1] : 0;
            // For "1", U+FE0F, U+20E3 the digit opens an emoji run here and both marks follow it;
            // a digit before another digit stays plain.
            bool asked = (next == kEmojiPresentation || next == kKeycap) && (!hasEmojiGlyph || hasEmojiGlyph(c));
            emoji = pictograph || asked;
        }
        // A joiner after plain text has emoji false, so it does not pull the next character into
        // an emoji run.
        joinNext = emoji && c == kZeroWidthJoiner;
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({"", emoji});
        AppendUtf8(runs.back().text, c);
    }
    return runs;
}

}  // namespace platform::sdl
