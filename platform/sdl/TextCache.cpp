#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/sdl/PictureResize.h"
#include "platform/sdl/TextRuns.h"

namespace platform::sdl {
namespace {


// A copy of `source` scaled to width x height with linear filtering.
SurfacePtr Scaled(SDL_Surface* source, int width, int height) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    // SDL_SoftStretchLinear takes only 32-bit surfaces of one format, hence the conversion. At the
    // wanted size, the converted copy is already the result.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    if (argb->w == width && argb->h == height) return argb;
    SurfacePtr scaled = NewArgbSurface(width, height);
    if (!scaled || SDL_SoftStretchLinear(argb.get(), nullptr, scaled.get(), nullptr) != 0) return nullptr;
    return scaled;
}

// Copies `source` into `target` at (x, y) as it is, alpha included.
void CopyInto(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    // Blending onto a transparent target would multiply the colours by alpha and darken soft
    // edges; without blending, all four channels are copied.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, y, source->w, source->h};
    SDL_BlitSurface(source, nullptr, target, &at);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The loop runs one step past the end to close the last line too: "a\n" gives "a" and an empty
    // line. The views point into `text`, which must outlive them.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// How far an in-between picture may be from the sharp one it is resized from: down to a quarter
// of its size (shrinking keeps it sharp enough), up to a little larger (growing blurs it).
constexpr float kSmallestInBetween = 0.25f;
constexpr float kLargestInBetween = 1.3f;
// How many decoded emoji the text library may keep, and for how many frames without a new one.
constexpr std::size_t kEmojiGlyphsKept = 10;
constexpr std::uint64_t kEmojiQuietFrames = 120;

// What a text's pictures at every size share: its words and colours, face and alignment; not
// the sizes that follow its scale (pixel size, outline width, wrap width, shadow offset).
std::string FamilyKey(std::string_view text, const TextStyle& s) {
    auto colour = [](SDL_Color c) { return (c.r << 24) | (c.g << 16) | (c.b << 8) | c.a; };
    std::string key = fmt::format("{}|{:x}|{}|{}|{:x}|{}|{:x}|", s.bold ? 1 : 0, static_cast<unsigned>(colour(s.color)),
                                  static_cast<int>(s.alignment), s.outlineWidth > 0 ? 1 : 0,
                                  static_cast<unsigned>(colour(s.outlineColor)), s.shadow ? 1 : 0,
                                  static_cast<unsigned>(colour(s.shadowColor)));
    key.append(text);
    return key;
}

// Holds each field of TextStyle: one left out would let two different looks share a texture. A new
// field that changes the picture must be added here.
std::string StyleKey(const TextStyle& s) {
    auto colour = [](SDL_Color c) { return (c.r << 24) | (c.g << 16) | (c.b << 8) | c.a; };
    return fmt::format("{}|{}|{:x}|{}|{}|{}|{:x}|{}|{}|{}|{:x}|", s.pixelSize, s.bold ? 1 : 0,
                       static_cast<unsigned>(colour(s.color)), s.wrapWidth, static_cast<int>(s.alignment),
                       s.outlineWidth, static_cast<unsigned>(colour(s.outlineColor)), s.shadow ? 1 : 0, s.shadowX,
                       s.shadowY, static_cast<unsigned>(colour(s.shadowColor)));
}

}  // namespace

SurfacePtr TextCache::NativeEmoji(const std::string& emoji) {
    TTF_Font* face = _fonts.Emoji();
    if (!face || emoji.empty()) return nullptr;
    _decodedEmoji.insert(emoji);
    _lastDecode = _frame;
    return SurfacePtr(
        TTF_RenderUTF8_Blended(face, WithoutVariationSelectors(emoji).c_str(), SDL_Color{255, 255, 255, 255}));
}

TextCache::RunSurface TextCache::RenderRun(const std::string& text, bool emoji, const TextStyle& style) {
    RunSurface run;
    if (text.empty()) return run;
    if (emoji) {
        // The emoji at the text's size, from the emoji pictures (decoded only when none of them
        // is larger): a counter beside a coin is rendered again every time it counts.
        SurfacePtr decoded;
        auto size = _emojiSizes.find(text);
        if (size == _emojiSizes.end()) {
            decoded = NativeEmoji(text);
            if (!decoded) return run;
            size = _emojiSizes.emplace(text, std::make_pair(decoded->w, decoded->h)).first;
        }
        const float scale = EmojiScale(style);
        const int width = std::max(1, static_cast<int>(std::lround(size->second.first * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(size->second.second * scale)));
        const CachedTexture* picture = Picture(
            fmt::format("R|{}|{}|{}", width, height, text), "E|" + text, static_cast<float>(width),
            static_cast<float>(height), /*smallerIsSharp=*/true, /*mayBeInBetween=*/false, [&] {
                if (!decoded) decoded = NativeEmoji(text);
                return decoded ? Scaled(decoded.get(), width, height) : SurfacePtr();
            });
        if (!picture->Pixels()) return run;
        run.surface.reset(SDL_DuplicateSurface(const_cast<SDL_Surface*>(picture->Pixels())));
        run.ascent = static_cast<int>(std::lround(TTF_FontAscent(_fonts.Emoji()) * scale)) + style.outlineWidth;
        return run;
    }
    TTF_Font* font = _fonts.Text(style.bold, style.pixelSize);
    if (!font) return run;
    run.ascent = TTF_FontAscent(font);
    if (style.outlineWidth <= 0) {
        run.surface.reset(TTF_RenderUTF8_Blended(font, text.c_str(), style.color));
        return run;
    }
    TTF_SetFontOutline(font, style.outlineWidth);
    SurfacePtr outline(TTF_RenderUTF8_Blended(font, text.c_str(), style.outlineColor));
    TTF_SetFontOutline(font, 0);
    SurfacePtr inner(TTF_RenderUTF8_Blended(font, text.c_str(), style.color));
    if (!outline || !inner) return run;
    SDL_SetSurfaceBlendMode(inner.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{style.outlineWidth, style.outlineWidth, inner->w, inner->h};
    SDL_BlitSurface(inner.get(), nullptr, outline.get(), &at);
    run.surface = std::move(outline);
    run.ascent += style.outlineWidth;
    return run;
}

int TextCache::MeasureWidth(std::string_view line, const TextStyle& style) {
    int width = 0;
    for (const TextRun& run : SplitEmojiRuns(line, [this](char32_t c) { return _fonts.HasEmojiGlyph(c); })) {
        int w = 0, h = 0;
        if (run.emoji) {
            if (TTF_Font* face = _fonts.Emoji();
                face && TTF_SizeUTF8(face, WithoutVariationSelectors(run.text).c_str(), &w, &h) == 0)
                width += static_cast<int>(std::lround(w * EmojiScale(style)));
        } else if (TTF_Font* font = _fonts.Text(style.bold, style.pixelSize);
                   font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) {
            width += w + 2 * style.outlineWidth;
        }
    }
    return width;
}

TextCache::LineSurface TextCache::ComposeLine(std::string_view line, const TextStyle& style) {
    LineSurface result;
    TTF_Font* font = _fonts.Text(style.bold, style.pixelSize);
    // Set before any run is drawn, so an empty line still takes up its height in the block.
    result.height = font ? TTF_FontLineSkip(font) + 2 * style.outlineWidth : style.pixelSize;
    std::vector<RunSurface> runs;
    int ascent = 0, descent = 0, width = 0;
    for (const TextRun& run : SplitEmojiRuns(line, [this](char32_t c) { return _fonts.HasEmojiGlyph(c); })) {
        RunSurface rendered = RenderRun(run.text, run.emoji, style);
        if (!rendered.surface) continue;
        ascent = std::max(ascent, rendered.ascent);
        // With text of ascent 30 and height 40 beside an emoji of ascent 34 and height 42, the
        // ascent is 34 and the descent max(10, 8) = 10. The line is 44 high, with the text at y =
        // 4 and the emoji at y = 0.
        descent = std::max(descent, rendered.surface->h - rendered.ascent);
        width += rendered.surface->w;
        runs.push_back(std::move(rendered));
    }
    if (runs.empty() || width <= 0) return result;
    result.surface = NewArgbSurface(width, ascent + descent);
    if (!result.surface) return result;
    int x = 0;
    for (RunSurface& run : runs) {
        CopyInto(run.surface.get(), result.surface.get(), x, ascent - run.ascent);
        x += run.surface->w;
    }
    // Runs taller than the font's line spacing push the next line down instead of overlapping it.
    result.height = std::max(result.height, result.surface->h);
    return result;
}

SurfacePtr TextCache::Build(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    // Break into lines: at "\n", then greedily between words to fit the wrap width.
    std::vector<std::string> lines;
    for (std::string_view paragraph : SplitLines(text)) {
        if (style.wrapWidth <= 0 || MeasureWidth(paragraph, style) <= style.wrapWidth) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string current;
        std::size_t start = 0;
        // `start` may equal the size once, after a trailing space, which gives an empty last word;
        // the step past the end then stops the loop.
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string_view::npos) end = paragraph.size();
            std::string_view word = paragraph.substr(start, end - start);
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // The whole candidate is measured, spaces included. At a wrap width of 100, words of
            // 60 and 30 with a space of 5 make 95 and stay together; a third of 40 starts a new
            // line. A word too wide by itself is not split, because a break needs a non-empty
            // `current`.
            if (!current.empty() && MeasureWidth(candidate, style) > style.wrapWidth) {
                lines.push_back(std::move(current));
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
            start = end + 1;
        }
        lines.push_back(std::move(current));
    }

    std::vector<LineSurface> composed;
    int width = 0, height = 0;
    for (const std::string& line : lines) {
        composed.push_back(ComposeLine(line, style));
        if (composed.back().surface) width = std::max(width, composed.back().surface->w);
        height += composed.back().height;
    }
    // No line produced a picture, for example when the text is only line breaks.
    if (width <= 0 || height <= 0) return nullptr;
    SurfacePtr block = NewArgbSurface(width, height);
    if (!block) return nullptr;
    int y = 0;
    for (LineSurface& line : composed) {
        if (line.surface) {
            int w = line.surface->w;
            int x = style.alignment == TextAlignment::Left ? 0 : style.alignment == TextAlignment::Right ? width - w
                                                                                                          : (width - w) / 2;
            CopyInto(line.surface.get(), block.get(), x, y);
        }
        y += line.height;
    }
    if (!style.shadow || (style.shadowX == 0 && style.shadowY == 0)) return block;

    // The shadow is the block's own shape in the shadow colour, offset, under the block.
    int dx = style.shadowX, dy = style.shadowY;
    // The surface grows by the offset in either direction. A 100 x 40 block with offset (3, -2)
    // needs 103 x 42: the shadow starts at (3, 0) and the block at (0, 2).
    SurfacePtr shadowed = NewArgbSurface(width + std::abs(dx), height + std::abs(dy));
    if (!shadowed) return block;
    int shadowLeft = std::max(0, dx), shadowTop = std::max(0, dy);
    Uint32 rgb = (Uint32(style.shadowColor.r) << 16) | (Uint32(style.shadowColor.g) << 8) | style.shadowColor.b;
    for (int row = 0; row < height; ++row) {
        auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(block->pixels) + row * block->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shadowed->pixels) + (row + shadowTop) * shadowed->pitch) +
                   shadowLeft;
        for (int col = 0; col < width; ++col) {
            // The block's alpha, in the top byte, is scaled by the shadow's, and 127 makes the
            // division round: 200 with a shadow alpha of 128 gives 25727 / 255 = 100.
            Uint32 alpha = ((from[col] >> 24) * style.shadowColor.a + 127) / 255;
            to[col] = (alpha << 24) | rgb;
        }
    }
    // Blending lets the shadow show through the block's transparent pixels, which a plain copy
    // would overwrite.
    SDL_SetSurfaceBlendMode(block.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{std::max(0, -dx), std::max(0, -dy), width, height};
    SDL_BlitSurface(block.get(), nullptr, shadowed.get(), &at);
    return shadowed;
}

const CachedTexture* TextCache::Text(std::string_view text, const TextStyle& style) {
    std::string key = "T|" + StyleKey(style);
    key.append(text);
    const auto size = static_cast<float>(style.pixelSize);
    return Picture(key, FamilyKey(text, style), size, size, /*smallerIsSharp=*/false, /*mayBeInBetween=*/true,
                   [&] { return Build(text, style); });
}

const CachedTexture* TextCache::Emoji(std::string_view emoji, int maxWidth, int maxHeight) {
    std::string key = fmt::format("E|{}|{}|", maxWidth, maxHeight);
    key.append(emoji);
    std::string family = "E|";
    family.append(emoji);
    // An emoji is a picture scaled down from the face's: scaled down from a larger one of its
    // pictures it is as sharp, so only a larger one than any kept decodes the emoji again.
    return Picture(key, family, static_cast<float>(maxWidth), static_cast<float>(maxHeight), /*smallerIsSharp=*/true,
                   /*mayBeInBetween=*/true, [&] {
        SurfacePtr native = NativeEmoji(std::string(emoji));
        if (!native || maxWidth <= 0 || maxHeight <= 0) return SurfacePtr();
        float scale = std::min(static_cast<float>(maxWidth) / native->w, static_cast<float>(maxHeight) / native->h);
        return Scaled(native.get(), std::max(1, static_cast<int>(native->w * scale)),
                      std::max(1, static_cast<int>(native->h * scale)));
    });
}

const CachedTexture* TextCache::Picture(const std::string& key, const std::string& familyKey, float width,
                                        float height, bool smallerIsSharp, bool mayBeInBetween,
                                        const std::function<SurfacePtr()>& build) {
    Family& family = _families[familyKey];
    if (const CachedTexture* found = _store.Find(key)) {
        auto made = _inBetween.find(key);
        // Resized in an earlier frame and wanted at the same size again: it has stopped changing
        // size, so it is rendered sharp now (and so is every picture of a sharp frame).
        if (made == _inBetween.end() || (made->second == _frame && !_sharp)) {
            family.shown = _frame;
            return found;
        }
        _inBetween.erase(made);
    } else if (const CachedTexture* smaller = smallerIsSharp ? Smaller(key, family, width, height) : nullptr) {
        family.shown = _frame;
        return smaller;
    } else if (const CachedTexture* resized = mayBeInBetween ? InBetween(key, &family, width, height) : nullptr) {
        family.shown = _frame;
        return resized;
    }
    const CachedTexture* sharp = _store.Add(key, build());
    // The largest sharp picture of the family is the best to resize from, while it is drawn.
    if (family.key.empty() || family.shown + 1 < _frame || width * height >= family.width * family.height ||
        !_store.Find(family.key))
        family = {key, width, height, _frame, _frame};
    family.shown = _frame;
    return sharp;
}

const CachedTexture* TextCache::Smaller(const std::string& key, const Family& family, float width, float height) {
    // A frame drawn sharp draws what a fresh start would: every picture from the face.
    if (_sharp || family.key.empty() || !(family.width > 0 && family.height > 0)) return nullptr;
    const float ratio = std::min(width / family.width, height / family.height);
    if (!(ratio > 0 && ratio <= 1)) return nullptr;
    const CachedTexture* source = _store.Find(family.key);
    if (!source || !source->Pixels()) return nullptr;
    const SDL_Surface& larger = *source->Pixels();
    SurfacePtr smaller = ResizePicture(larger, std::max(1, static_cast<int>(std::lround(larger.w * ratio))),
                                       std::max(1, static_cast<int>(std::lround(larger.h * ratio))));
    if (!smaller) return nullptr;
    return _store.Add(key, std::move(smaller));
}

const CachedTexture* TextCache::InBetween(const std::string& key, Family* family, float width, float height) {
    // Only a picture that was drawn a frame ago and whose sharp rendering came before this frame:
    // one changing size, not one seen for the first time.
    if (_sharp || family->key.empty() || family->built >= _frame || family->shown + 1 < _frame ||
        !(family->width > 0 && family->height > 0))
        return nullptr;
    const float ratio = std::min(width / family->width, height / family->height);
    if (!(ratio >= kSmallestInBetween && ratio <= kLargestInBetween)) return nullptr;
    const CachedTexture* source = _store.Find(family->key);  // kept while it is resized from
    if (!source || !source->Pixels()) return nullptr;
    const SDL_Surface& sharp = *source->Pixels();
    const int resizedWidth = std::max(1, static_cast<int>(std::lround(sharp.w * ratio)));
    const int resizedHeight = std::max(1, static_cast<int>(std::lround(sharp.h * ratio)));
    SurfacePtr resized = ResizePicture(sharp, resizedWidth, resizedHeight);
    if (!resized) return nullptr;
    _inBetween[key] = _frame;
    return _store.Add(key, std::move(resized));
}

void TextCache::EndFrame() {
    _store.EndFrame();
    // The text library keeps every emoji it decoded: a few are worth keeping (a burst of coins
    // asks for one at every size), more are let go, and so are all after a quiet while.
    if (_decodedEmoji.size() > kEmojiGlyphsKept || (!_decodedEmoji.empty() && _lastDecode + kEmojiQuietFrames < _frame)) {
        _fonts.ForgetEmojiGlyphs();
        _decodedEmoji.clear();
    }
    for (auto it = _inBetween.begin(); it != _inBetween.end();)
        it = _store.Contains(it->first) ? std::next(it) : _inBetween.erase(it);
    for (auto it = _families.begin(); it != _families.end();)
        it = it->second.shown + 2 < _frame ? _families.erase(it) : std::next(it);
    ++_frame;
}

}  // namespace platform::sdl
