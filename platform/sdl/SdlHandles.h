#pragma once
// Owning handles for SDL objects: each frees its object with the matching SDL call.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform::sdl {

struct SdlFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFree>;

// A blank 32-bit surface with straight alpha, the format every cached picture is built in.
inline SurfacePtr NewArgbSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace platform::sdl
