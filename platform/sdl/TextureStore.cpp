/*
 * Caches pictures by key, as textures or as pixels that become textures on demand. Find and Add
 * stamp entries with the current frame number; EndFrame erases stale ones, then advances it.
 * Returned pointers survive rehashing but not their entry's erasure.
 */
#include "platform/sdl/TextureStore.h"

#include <iterator>

namespace platform::sdl {

SDL_Texture* CachedTexture::Texture() const {
    // A failed creation leaves the texture null, so the next call tries again.
    if (!texture && pixels) {
        texture.reset(SDL_CreateTextureFromSurface(renderer, pixels.get()));
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture.get();
}

const CachedTexture* TextureStore::Find(const std::string& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    it->second.lastUsed = _frame;
    return &it->second;
}

const CachedTexture* TextureStore::Add(const std::string& key, SurfacePtr surface) {
    // Shared by all stores, so replacing a key's picture also gives a new id.
    static std::uint64_t lastId = 0;
    CachedTexture entry;
    entry.id = ++lastId;
    entry.lastUsed = _frame;
    entry.renderer = _renderer;
    if (surface && surface->w > 0 && surface->h > 0 && _keepPixels &&
        surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        entry.width = surface->w;
        entry.height = surface->h;
        entry.pixels = std::move(surface);
    } else if (surface && surface->w > 0 && surface->h > 0) {
        entry.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            entry.width = surface->w;
            entry.height = surface->h;
        }
    }
    auto [it, inserted] = _entries.insert_or_assign(key, std::move(entry));
    return &it->second;
}

void TextureStore::EndFrame(std::uint64_t keepFrames) {
    // With keepFrames 1, an entry last used in frame 5 survives the end of 6 (6 - 5 = 1) and goes
    // at the end of 7.
    for (auto it = _entries.begin(); it != _entries.end();)
        it = _frame - it->second.lastUsed > keepFrames ? _entries.erase(it) : std::next(it);
    ++_frame;
}

}  // namespace platform::sdl
