#pragma once
// White shapes with smooth edges, built at the exact pixel size they are drawn at and tinted when
// drawn: rounded rectangles (cards, buttons, bars), the same swept clockwise from the top up to a
// fill amount (radial fills), and discs (particles).
#include "platform/sdl/TextureStore.h"

namespace platform::sdl {

class ShapeCache {
public:
    explicit ShapeCache(SDL_Renderer* renderer) : _store(renderer) {}

    const CachedTexture* RoundedRect(int width, int height, int radius);
    // `fill` 0..1 of a clockwise sweep from twelve o'clock.
    const CachedTexture* RadialRect(int width, int height, int radius, float fill);
    const CachedTexture* Disc(int diameter) { return RoundedRect(diameter, diameter, diameter / 2 + 1); }
    // The four corners of any rounded rectangle with this radius that is at least 2 x radius
    // wide and high: a 2r x 2r rounded rectangle, whose quadrants are the corner pieces.
    const CachedTexture* Corners(int radius) { return RoundedRect(2 * radius, 2 * radius, radius); }

    void EndFrame() { _store.EndFrame(); }
    void KeepPixels() { _store.KeepPixels(); }
    std::size_t Size() const { return _store.Size(); }

    // The shape as a surface (also for tests): alpha is the covered part of each pixel.
    static SurfacePtr Build(int width, int height, int radius, float sweep);

private:
    TextureStore _store;
};

}  // namespace platform::sdl
