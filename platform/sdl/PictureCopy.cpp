#include "platform/sdl/PictureCopy.h"

#include <cstdint>

namespace platform::sdl {
namespace {

bool WholeByte(std::uint32_t mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}

constexpr std::uint32_t kLowBytes = 0x00FF00FFu;

// v / 255, rounded, for v up to 255 * 255 + 255.
inline std::uint32_t Div255(std::uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

}  // namespace

bool CopyPicture(SDL_Surface& surface, const SDL_Surface& picture, const SDL_Rect& source, const SDL_Rect& at,
                 const SDL_Rect& clip, SDL_Color tint) {
    const SDL_PixelFormat* format = surface.format;
    if (format->BytesPerPixel != 4 || !WholeByte(format->Rmask) || !WholeByte(format->Gmask) ||
        !WholeByte(format->Bmask) || (format->Amask != 0 && !WholeByte(format->Amask)))
        return false;
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (tint.a == 0) return true;

    // The part of the target inside the clip, the surface and the picture's source.
    SDL_Rect bounds{0, 0, surface.w, surface.h}, inside, shown;
    SDL_Rect wanted{at.x, at.y, source.w, source.h};
    if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&wanted, &inside, &shown)) return true;
    const int fromX = source.x + (shown.x - at.x), fromY = source.y + (shown.y - at.y);
    if (fromX < 0 || fromY < 0 || fromX + shown.w > picture.w || fromY + shown.h > picture.h) return false;

    const int rShift = format->Rshift, gShift = format->Gshift, bShift = format->Bshift;
    // Without alpha, the byte no channel uses is kept at 0xFF (as the fills keep it: PixelFill.h).
    const std::uint32_t alphaBits =
        format->Amask ? format->Amask : ~(format->Rmask | format->Gmask | format->Bmask);
    const bool hasAlpha = format->Amask != 0;
    const std::uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    const bool plain = tr == 255 && tg == 255 && tb == 255;
    // The surface keeps the picture's own order (the window's usual surface): an untinted pixel
    // is stored as it is, its alpha byte made opaque.
    const bool sameOrder = rShift == 16 && gShift == 8 && bShift == 0 && alphaBits == 0xFF000000u;

    bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return false;
    for (int y = 0; y < shown.h; ++y) {
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface.pixels) +
                                                    (shown.y + y) * surface.pitch) + shown.x;
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(picture.pixels) +
                                                                  (fromY + y) * picture.pitch) + fromX;
        // The last picture pixel's tinted colour: a shape or a card is long runs of one pixel.
        std::uint32_t lastPixel = 0, lastAlpha = 0, lastColour = 0;
        for (int x = 0; x < shown.w; ++x) {
            const std::uint32_t s = from[x];
            if ((s >> 24) == 0) continue;
            if (s != lastPixel) {
                std::uint32_t a = s >> 24;
                if (ta != 255) a = Div255(a * ta);
                // The tinted colour in the surface's layout, its alpha byte full: blended below
                // with the rest, it makes the alpha grow as an opaque colour's would, as the
                // fills do.
                std::uint32_t colour;
                if (plain && sameOrder) {
                    colour = s | 0xFF000000u;
                } else {
                    std::uint32_t r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
                    if (!plain) r = Div255(r * tr), g = Div255(g * tg), b = Div255(b * tb);
                    colour = (r << rShift) | (g << gShift) | (b << bShift) | alphaBits;
                }
                lastPixel = s, lastAlpha = a, lastColour = colour;
            }
            const std::uint32_t a = lastAlpha, colour = lastColour;
            if (a == 0) continue;
            if (a == 255) {
                to[x] = colour;
                continue;
            }
            // Every byte at once, two to a word: (colour × a + pixel × (255 − a)) / 255, rounded.
            const std::uint32_t d = to[x], keep = 255 - a;
            std::uint32_t low = (colour & kLowBytes) * a + (d & kLowBytes) * keep + 0x00800080u;
            std::uint32_t high = ((colour >> 8) & kLowBytes) * a + ((d >> 8) & kLowBytes) * keep + 0x00800080u;
            low = ((low + ((low >> 8) & kLowBytes)) >> 8) & kLowBytes;
            high = (high + ((high >> 8) & kLowBytes)) & ~kLowBytes;
            to[x] = hasAlpha ? (low | high) : ((low | high) | alphaBits);
        }
    }
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace platform::sdl
