#pragma once
// Copies a cached picture (32-bit ARGB, straight alpha: text, shapes' corners, emoji) straight
// into a surface's pixels, tinted, for SDL's software renderer. SDL blends a tinted picture
// through its general blitter, a channel at a time with the tint applied per pixel (about half
// of a fight's drawing in the window); here clear pixels are skipped, opaque ones stored, and
// the rest blended with the same rounding as the fills (PixelFill.h).
#include <SDL.h>

namespace platform::sdl {

// Draws the `source` part of `picture` at `at` (same size: pixel for pixel) on `surface`, inside
// `clip`: each pixel's colour times `tint`, its alpha times the tint's alpha, blended over the
// surface as SDL blends. False, drawing nothing, for layouts other than an ARGB picture on a
// 32-bit surface with whole-byte channels.
bool CopyPicture(SDL_Surface& surface, const SDL_Surface& picture, const SDL_Rect& source, const SDL_Rect& at,
                 const SDL_Rect& clip, SDL_Color tint);

}  // namespace platform::sdl
