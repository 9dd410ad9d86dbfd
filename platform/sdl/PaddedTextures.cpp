/*
 * Keeps a copy of each picture with a border one pixel wide and fully transparent, so that linear
 * smoothing can fade its edges. Get returns the copy for an id or draws it on first use, putting
 * back the renderer state it saved. EndFrame, called once a frame, drops copies that are no longer
 * asked for.
 */
#include "platform/sdl/PaddedTextures.h"

#include <iterator>

namespace platform::sdl {
namespace {

// Writes the source's colour and leaves the target's opacity at none: the ring's colour.
SDL_BlendMode ColourOnly() {
    // Colour becomes source x 1 + target x 0, and opacity becomes 0 whatever either side held.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SDL_Texture* PaddedTextures::Get(std::uint64_t pictureId, SDL_Texture* picture, int width, int height) {
    // On a hit neither the picture nor the size is looked at, so one id must always stand for the
    // same pixels.
    auto found = _textures.find(pictureId);
    if (found != _textures.end()) {
        found->second.lastUsed = _frame;
        return found->second.texture.get();
    }
    if (!picture || width <= 0 || height <= 0 || !SDL_RenderTargetSupported(_renderer)) return nullptr;
    TexturePtr padded(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width + 2,
                                        height + 2));
    if (!padded) return nullptr;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE, pictureMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_renderer, &drawMode);
    SDL_GetTextureBlendMode(picture, &pictureMode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(picture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture, &a);

    bool drawn = SDL_SetRenderTarget(_renderer, padded.get()) == 0;
    if (drawn) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        // A tint or fade still set on the picture would otherwise be drawn into the copy for good.
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture, 255);
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
        // The ring: the picture moved a pixel each way, its colour only (where the renderer has
        // such a blend: a graphics card's does; elsewhere the ring stays clear black); then the
        // picture itself.
        if (SDL_SetTextureBlendMode(picture, ColourOnly()) == 0) {
            // For a 10 x 10 picture in its 12 x 12 copy, the rectangle at x 2 puts the picture's
            // last column on column 11, the right border. The four corner pixels stay clear.
            const SDL_Rect beside[4] = {{0, 1, width, height}, {2, 1, width, height}, {1, 0, width, height},
                                        {1, 2, width, height}};
            for (const SDL_Rect& at : beside) SDL_RenderCopy(_renderer, picture, nullptr, &at);
        }
        // Without blending this copy replaces colour and opacity alike, which restores the opacity
        // the shifted copies set to 0 inside the border.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        const SDL_Rect inside{1, 1, width, height};
        drawn = SDL_RenderCopy(_renderer, picture, nullptr, &inside) == 0;
    }
    // Goes back to the default target, so Get has to be called while that one is being drawn to.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, drawMode);
    SDL_SetTextureBlendMode(picture, pictureMode);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    // Nothing is stored on failure, so the next call for this id tries again.
    if (!drawn) return nullptr;
    SDL_SetTextureBlendMode(padded.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(padded.get(), SDL_ScaleModeLinear);
    Entry& entry = _textures[pictureId];
    entry.texture = std::move(padded);
    entry.lastUsed = _frame;
    return entry.texture.get();
}

void PaddedTextures::EndFrame() {
    // A copy last used in frame 5 survives the ends of frames 5, 6 and 7 and is erased at the end
    // of frame 8, when the difference reaches 3.
    for (auto it = _textures.begin(); it != _textures.end();)
        it = _frame - it->second.lastUsed > 2 ? _textures.erase(it) : std::next(it);
    ++_frame;
}

}  // namespace platform::sdl
