#pragma once
// Textures made from pictures the renderer builds itself (rendered text, shapes, scaled emoji),
// kept under a key while they are in use: an entry not used for a few frames is dropped, so a
// counter that counts up or a card that pops in does not pile up textures.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

struct CachedTexture {
    // The picture as a texture of the store's renderer. A store that keeps pixels (for SDL's
    // software renderer, which the game draws into itself) makes it only when SDL must draw the
    // picture (turned); null when there is nothing to draw.
    SDL_Texture* Texture() const;
    // The picture's own pixels, kept only by a store that keeps pixels.
    const SDL_Surface* Pixels() const { return pixels.get(); }
    bool Drawable() const { return texture || pixels; }

    SDL_Renderer* renderer = nullptr;
    mutable TexturePtr texture;
    SurfacePtr pixels;
    int width = 0;
    int height = 0;
    std::uint64_t id = 0;  // unique among every store's pictures of the run: frames compare pictures by it
    std::uint64_t lastUsed = 0;
};

class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer) : _renderer(renderer) {}

    // From now on pictures keep their pixels and make textures only on demand.
    void KeepPixels() { _keepPixels = true; }

    // The entry under `key`, marked as used this frame; nullptr when there is none.
    const CachedTexture* Find(const std::string& key);
    // Turns `surface` into a texture (blended, straight alpha) kept under `key`. A null surface
    // is remembered too, as nothing to draw.
    const CachedTexture* Add(const std::string& key, SurfacePtr surface);
    // Whether an entry is kept under `key` (without marking it used).
    bool Contains(const std::string& key) const { return _entries.count(key) != 0; }
    // Ends a frame: entries unused for more than `keepFrames` frames are dropped.
    void EndFrame(std::uint64_t keepFrames = 1);
    std::size_t Size() const { return _entries.size(); }

private:
    SDL_Renderer* _renderer;
    bool _keepPixels = false;
    std::unordered_map<std::string, CachedTexture> _entries;
    std::uint64_t _frame = 1;
};

}  // namespace platform::sdl
