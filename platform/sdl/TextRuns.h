#pragma once
// Splitting a label's UTF-8 text into runs drawn by different fonts: plain text in the game's
// text face, emoji (with their joiners, variation selectors, skin tones and keycaps) in the colour
// emoji face. Broken UTF-8 reads as U+FFFD and never stops the split.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

struct TextRun {
    std::string text;
    bool emoji = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The code points of `text`, in order.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

// Whether the code point is one of the pictographs that are drawn as colour emoji.
bool IsEmojiCodePoint(char32_t codePoint);

// An emoji run as the emoji face is asked to draw it: without the variation selectors (U+FE0E,
// U+FE0F). They only choose how a character is shown, which the split has done; the face maps no
// glyph to them, and drawn one character after another (text without shaping, as in the web
// build) each would add an empty glyph's width beside the emoji.
std::string WithoutVariationSelectors(std::string_view run);

// Runs of `text`. `hasEmojiGlyph` says whether the emoji face can draw a pictograph; one it
// cannot draw stays plain text (the text face may have it in black and white).
std::vector<TextRun> SplitEmojiRuns(std::string_view text,
                                    const std::function<bool(char32_t)>& hasEmojiGlyph = {});

}  // namespace platform::sdl
