#pragma once
// Fills straight into a surface's pixels, for SDL's software renderer. SDL fills opaque
// rectangles with stores that bypass the cache (0.37 ms for a 540 x 960 screen here, which then
// has to come back from memory for the next layer) and blends translucent ones a channel at a
// time (about 3 ns a pixel); these take 0.05 ms for the opaque screen and blend four pixels at
// once, two channels per 32-bit lane.
#include <SDL.h>

namespace platform::sdl {

// Fills the part of `area` inside `clip` on a 32-bit surface with `color` (straight alpha):
// every channel becomes (colour · a + pixel · (255 − a)) / 255, rounded, the alpha channel too
// (as if the colour were opaque), which is SDL's blend; an opaque colour replaces the pixels. On
// a surface without alpha the unused byte is treated as alpha: an opaque fill sets it to 0xFF.
// False, drawing nothing, for a surface with another pixel layout.
bool FillPixels(SDL_Surface& surface, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color);

}  // namespace platform::sdl
