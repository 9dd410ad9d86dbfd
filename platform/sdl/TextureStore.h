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
    TexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
};

class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The entry under `key`, marked as used this frame; nullptr when there is none.
    const CachedTexture* Find(const std::string& key);
    // Turns `surface` into a texture (blended, straight alpha) kept under `key`. A null surface
    // is remembered too, as nothing to draw.
    const CachedTexture* Add(const std::string& key, SurfacePtr surface);
    // Ends a frame: entries unused for more than `keepFrames` frames are dropped.
    void EndFrame(std::uint64_t keepFrames = 2);
    std::size_t Size() const { return _entries.size(); }

private:
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, CachedTexture> _entries;
    std::uint64_t _frame = 1;
};

}  // namespace platform::sdl
