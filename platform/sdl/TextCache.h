#pragma once
// Rendered text, kept as textures while it is shown: a label's text in a style (pixel size, face,
// colour, wrap width, outline, shadow) is rendered once and drawn from the cache until the text
// or the style changes. Plain text and emoji are mixed on one line: plain runs in the text face,
// emoji runs in the colour emoji face scaled to the text's size, on a common baseline. Lines break
// at "\n" and, with a wrap width, between words.
//
// A label or an emoji that changes size from frame to frame (a scale tween: a card that grows, a
// number that pops, a coin that flies up) is not rendered again at every size: while it keeps
// changing, each new size is its largest sharp rendering of late (or one at most a little
// smaller) resized smoothly by the game (PictureResize.h), and the frame after its size stops
// changing it is rendered sharp at that size. A picture seen for the first time, or at a size far
// from its last, is rendered sharp at once, and a sharp frame (screenshots) renders all of them
// sharp.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/TextureStore.h"
#include "platform/ui/Text.h"

namespace platform::sdl {

struct TextStyle {
    int pixelSize = 0;
    bool bold = false;
    SDL_Color color{255, 255, 255, 255};
    int wrapWidth = 0;  // pixels; 0 keeps every line whole
    TextAlignment alignment = TextAlignment::Center;  // of the lines inside the block
    int outlineWidth = 0;  // pixels; 0 for none
    SDL_Color outlineColor{0, 0, 0, 255};
    bool shadow = false;
    int shadowX = 0, shadowY = 0;  // pixels, y down
    SDL_Color shadowColor{0, 0, 0, 128};
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Fonts& fonts) : _store(renderer), _fonts(fonts) {}

    // The text in the style; an entry without texture when there is nothing to draw. While the
    // text keeps changing size, the picture may be an in-between one (above).
    const CachedTexture* Text(std::string_view text, const TextStyle& style);
    // Whether this frame renders every label sharp at its size, in-between sizes or not.
    void SetSharp(bool sharp) { _sharp = sharp; }
    // One emoji (or emoji sequence) alone, as large as fits in maxWidth x maxHeight; in between
    // while it changes size, as a label.
    const CachedTexture* Emoji(std::string_view emoji, int maxWidth, int maxHeight);

    void EndFrame();
    void KeepPixels() { _store.KeepPixels(); }
    std::size_t Size() const { return _store.Size(); }

    // The block of text as a surface, built without the cache.
    SurfacePtr Build(std::string_view text, const TextStyle& style);

private:
    struct RunSurface {
        SurfacePtr surface;
        int ascent = 0;
    };
    struct LineSurface {
        SurfacePtr surface;  // null for an empty line
        int height = 0;
    };

    RunSurface RenderRun(const std::string& text, bool emoji, const TextStyle& style);
    int MeasureWidth(std::string_view line, const TextStyle& style);
    LineSurface ComposeLine(std::string_view line, const TextStyle& style);
    // The emoji at the face's own size, decoded for the pictures made of it and not kept here: an
    // emoji at its face's size is a 136 x 128 picture, and the text library keeps a copy of
    // every one it decodes, of which only the last few are left it (EndFrame).
    SurfacePtr NativeEmoji(const std::string& emoji);
    float EmojiScale(const TextStyle& style) const { return static_cast<float>(style.pixelSize) / Fonts::EmojiSize; }

    // The sharp picture an in-between one is resized from: one for each text in each look (its
    // colours, face and alignment, whatever its size).
    struct Family {
        std::string key;               // the sharp picture's entry in the store
        float width = 0, height = 0;   // the size it was asked for (a text's pixel size, an emoji's room)
        std::uint64_t built = 0;       // the frame it was rendered in
        std::uint64_t shown = 0;       // the last frame a picture of the family was drawn in
    };

    // The picture under `key`, of the family `familyKey`, asked for at `width` x `height`: kept,
    // resized in between, or rendered sharp by `build`.
    // `smallerIsSharp`: a picture scaled down from a larger one of the family is as good as one
    // rendered (an emoji, itself scaled down from its face), and is kept as it is.
    // `mayBeInBetween`: the picture may be an in-between one while it changes size (not one that
    // goes into another picture, which is kept as it is made).
    const CachedTexture* Picture(const std::string& key, const std::string& familyKey, float width, float height,
                                 bool smallerIsSharp, bool mayBeInBetween, const std::function<SurfacePtr()>& build);
    // A picture for `key` scaled down from the family's sharp one, or null when that is not larger.
    const CachedTexture* Smaller(const std::string& key, const Family& family, float width, float height);
    // A picture for `key` resized from the family's sharp one, or null when it has none that fits.
    const CachedTexture* InBetween(const std::string& key, Family* family, float width, float height);

    TextureStore _store;
    Fonts& _fonts;
    std::unordered_map<std::string, Family> _families;
    std::unordered_map<std::string, std::uint64_t> _inBetween;  // entries resized, not rendered: the frame made
    std::uint64_t _frame = 1;
    bool _sharp = false;
    std::unordered_set<std::string> _decodedEmoji;  // since the text library last let them go
    std::unordered_map<std::string, std::pair<int, int>> _emojiSizes;  // each emoji's size at its face's size
    std::uint64_t _lastDecode = 0;
};

}  // namespace platform::sdl
