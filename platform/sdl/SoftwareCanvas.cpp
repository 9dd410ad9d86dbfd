/*
 * Keeps a frame in ordinary memory: the surface backs an SDL software renderer, the game's
 * renderer draws through that, and pixels are then read straight from the surface.
 */
#include "platform/sdl/SoftwareCanvas.h"

namespace platform::sdl {

SoftwareCanvas::SoftwareCanvas(int width, int height, FontFiles fonts) : _width(width), _height(height) {
    // Each early return leaves _renderer null, the one state that Valid() and both draw methods
    // test.
    if (width <= 0 || height <= 0) return;
    // No alpha: the screen is opaque, and the PNG is smaller and quicker to write without it.
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!_surface) return;
    _target.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_target) return;
    _renderer = std::make_unique<Renderer>(_target.get(), std::move(fonts));
    _renderer->SetDirectSurface(_surface.get());
}

SoftwareCanvas::~SoftwareCanvas() {
    // Users go before what they use: the textures, then the SDL renderer that owns them, then its
    // surface.
    _renderer.reset();
    _target.reset();
    _surface.reset();
}

void SoftwareCanvas::Draw(Engine& engine) {
    if (!_renderer) return;
    _renderer->Invalidate();
    _renderer->Draw(engine, /*sharp=*/true);
    // SDL may queue draw calls; flushing them makes the surface current before its pixels are
    // read.
    SDL_RenderFlush(_target.get());
}

bool SoftwareCanvas::DrawChanges(Engine& engine) {
    if (!_renderer) return false;
    bool drawn = _renderer->Draw(engine);
    SDL_RenderFlush(_target.get());
    return drawn;
}

SDL_Color SoftwareCanvas::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch);
    SDL_Color c{};
    SDL_GetRGBA(row[x], _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace platform::sdl
