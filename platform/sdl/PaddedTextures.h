#pragma once
// Pictures with a clear ring of one pixel round them, for a graphics card's renderer that turns
// and scales pictures itself (the page's WebGL). The card fills a turned picture's rectangle
// with hard edges, so a tilted card whose sides are opaque to the picture's border would show
// stairs along them; with the clear ring drawn too, smooth sampling fades the sides out over a
// pixel, as the software path's turned pictures do (TurnedPictures.h). The ring carries the
// colour of the pixels beside it (at no opacity), so the fade does not darken the edge.
// Each padded texture is made once, on the card, and kept while it is drawn.
#include <cstdint>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class PaddedTextures {
public:
    explicit PaddedTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The picture (a texture `width` x `height`, id `pictureId`) inside a clear ring of one
    // pixel: a texture two pixels wider and higher, or null when the renderer cannot draw into
    // textures. Leaves the renderer drawing on its window again (its clip as it was).
    SDL_Texture* Get(std::uint64_t pictureId, SDL_Texture* picture, int width, int height);
    // Ends a frame: padded pictures not drawn for a few frames are dropped.
    void EndFrame();
    std::size_t Size() const { return _textures.size(); }

private:
    struct Entry {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _textures;
    std::uint64_t _frame = 1;
};

}  // namespace platform::sdl
