#include "platform/sdl/PixelFill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::sdl {
namespace {

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

constexpr std::uint32_t kLowBytes = 0x00FF00FFu;

// A channel that is one whole byte of the pixel (or absent, for alpha).
bool WholeByte(std::uint32_t mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}

// One pixel or four: the colour's premultiplied channels plus the pixel's times (255 − a), each
// channel in its own 16 bits, then divided by 255 with rounding: (t + t / 256 + 128) / 256.
struct Mix {
    std::uint32_t inverse, colourLow, colourHigh;

    template <typename P>
    P operator()(P pixel) const {
        // A 16-bit lane holds at most 255 · 255 + 128 = 65153, so no channel carries into its
        // neighbour. With alpha 128, colour 255 and pixel 0 the sum is 32768; adding 32768 / 256 =
        // 128 and dividing by 256 gives 128.
        P low = (pixel & kLowBytes) * inverse + colourLow;
        P high = ((pixel >> 8) & kLowBytes) * inverse + colourHigh;
        low = ((low + ((low >> 8) & kLowBytes)) >> 8) & kLowBytes;
        // The high channels already sit in their final place before the division's shift, so a
        // mask replaces shifting down and back up.
        high = (high + ((high >> 8) & kLowBytes)) & ~kLowBytes;
        return low | high;
    }
};

}  // namespace

bool FillPixels(SDL_Surface& surface, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color) {
    const SDL_PixelFormat* format = surface.format;
    if (format->BytesPerPixel != 4 || !WholeByte(format->Rmask) || !WholeByte(format->Gmask) ||
        !WholeByte(format->Bmask) || (format->Amask != 0 && !WholeByte(format->Amask)))
        return false;
    SDL_Rect bounds{0, 0, surface.w, surface.h}, inside, shown;
    if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&area, &inside, &shown)) return true;

    std::uint32_t alpha = color.a;
    std::uint32_t colour = SDL_MapRGBA(format, color.r, color.g, color.b, 255);
    // The byte no channel uses is kept at 0xFF too, so that the picture is opaque to whoever reads
    // it as having alpha there (the page's canvas takes the window's picture as it is).
    if (format->Amask == 0) colour |= ~(format->Rmask | format->Gmask | format->Bmask);
    Mix mix{255 - alpha, (colour & kLowBytes) * alpha + 0x00800080u, ((colour >> 8) & kLowBytes) * alpha + 0x00800080u};

    bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return false;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        auto* row = static_cast<Uint8*>(surface.pixels) + y * surface.pitch + shown.x * 4;
        if (alpha == 255) {
            std::fill_n(reinterpret_cast<std::uint32_t*>(row), shown.w, colour);
            continue;
        }
        int x = 0;
        for (; x + 4 <= shown.w; x += 4) {
            Pixels4 four;
            std::memcpy(&four, row + x * 4, sizeof four);
            four = mix(four);
            std::memcpy(row + x * 4, &four, sizeof four);
        }
        for (; x < shown.w; ++x) {
            std::uint32_t one;
            std::memcpy(&one, row + x * 4, sizeof one);
            one = mix(one);
            std::memcpy(row + x * 4, &one, sizeof one);
        }
    }
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace platform::sdl
