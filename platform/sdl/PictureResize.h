#pragma once
// A picture (32-bit ARGB, straight alpha) resized smoothly by the game itself: each new pixel a
// weighted mean of the old ones it covers (a tent as wide as one new pixel, or as one old pixel
// when growing, so that growing blends neighbours as bilinear filtering does and shrinking
// averages every old pixel instead of skipping some), weighted by alpha, so clear surroundings
// never darken an edge. For text shown for a moment at an in-between size (TextCache.h).
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// `picture` resized to width x height; null for an empty size or a picture that is not ARGB.
SurfacePtr ResizePicture(const SDL_Surface& picture, int width, int height);

}  // namespace platform::sdl
