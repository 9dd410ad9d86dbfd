/*
 * Keeps textures by key and drops them by age: Find and Add stamp an entry with the current frame
 * number, and EndFrame compares the stamps before moving the number on.
 */
#include "platform/sdl/TextureStore.h"

#include <iterator>

namespace platform::sdl {

const CachedTexture* TextureStore::Find(const std::string& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    it->second.lastUsed = _frame;
    return &it->second;
}

const CachedTexture* TextureStore::Add(const std::string& key, SurfacePtr surface) {
    CachedTexture entry;
    entry.lastUsed = _frame;
    if (surface && surface->w > 0 && surface->h > 0) {
        entry.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            entry.width = surface->w;
            entry.height = surface->h;
        }
    }
    // Map elements stay in place when others are added, so a returned pointer lasts until EndFrame
    // drops its entry.
    auto [it, inserted] = _entries.insert_or_assign(key, std::move(entry));
    return &it->second;
}

void TextureStore::EndFrame(std::uint64_t keepFrames) {
    for (auto it = _entries.begin(); it != _entries.end();)
        it = _frame - it->second.lastUsed > keepFrames ? _entries.erase(it) : std::next(it);
    ++_frame;
}

}  // namespace platform::sdl
