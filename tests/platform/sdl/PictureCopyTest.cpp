// Pictures copied straight into a surface: every pixel is the picture's colour times the tint,
// blended over what was there with the picture's alpha times the tint's, rounded as the fills
// round, on every 32-bit layout the game draws on; clear pixels leave the surface as it was, and
// nothing is drawn outside the clip.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sdl/PictureCopy.h"
#include "platform/sdl/SdlHandles.h"

using namespace platform::sdl;

namespace {

std::uint32_t Div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// A picture of every kind of pixel: clear, opaque and half-covered ones, in changing colours.
SurfacePtr Picture(int w, int h) {
    SurfacePtr picture = NewArgbSurface(w, h);
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t kinds[4] = {0, 255, (state >> 8) & 0xFF, 1};
            const std::uint32_t alpha = kinds[(state >> 28) & 3];
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x] =
                (alpha << 24) | ((state >> 4) & 0xFFFFFF);
        }
    return picture;
}

// What was there: a ground in its own colours, translucent where the layout has alpha.
SurfacePtr Ground(Uint32 format, int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 37), static_cast<Uint8>(y * 53), 90,
                            static_cast<Uint8>(120 + x * 9));
    return s;
}

struct LayoutCase {
    const char* title;
    Uint32 format;
};

class PictureCopyLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PictureCopyLayouts, BlendsEveryPixelAsTheFillsDoInsideTheClipOnly) {
    const int w = 17, h = 9;
    SurfacePtr picture = Picture(w, h);
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 140}, {200, 40, 255, 255}, {10, 250, 128, 77}};
    for (const SDL_Color tint : tints) {
        SurfacePtr s = Ground(GetParam().format, w + 4, h + 4);
        SurfacePtr before = Ground(GetParam().format, w + 4, h + 4);
        const SDL_Rect at{2, 3, w, h}, clip{3, 0, w + 4, h + 1};  // the clip cuts the left column and the bottom rows
        ASSERT_TRUE(CopyPicture(*s, *picture, {0, 0, w, h}, at, clip, tint));
        const SDL_PixelFormat* f = s->format;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint32 old = static_cast<const Uint32*>(before->pixels)[y * before->pitch / 4 + x];
                Uint32 want = old;
                SDL_Point p{x, y};
                if (SDL_PointInRect(&p, &at) && SDL_PointInRect(&p, &clip)) {
                    const std::uint32_t sp = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const Uint8*>(picture->pixels) + (y - at.y) * picture->pitch)[x - at.x];
                    const std::uint32_t a = Div255((sp >> 24) * tint.a);
                    const std::uint32_t r = Div255(((sp >> 16) & 0xFF) * tint.r);
                    const std::uint32_t g = Div255(((sp >> 8) & 0xFF) * tint.g);
                    const std::uint32_t b = Div255((sp & 0xFF) * tint.b);
                    if (a > 0) {
                        Uint8 dr, dg, db, da;
                        SDL_GetRGBA(old, f, &dr, &dg, &db, &da);
                        if (!f->Amask) da = 255;
                        auto mix = [a](std::uint32_t c, std::uint32_t d) { return Div255(c * a + d * (255 - a)); };
                        const Uint32 unused = f->Amask ? 0 : ~(f->Rmask | f->Gmask | f->Bmask);
                        want = (mix(r, dr) << f->Rshift) | (mix(g, dg) << f->Gshift) | (mix(b, db) << f->Bshift) |
                               (f->Amask ? mix(255, da) << f->Ashift : unused);
                    }
                }
                const Uint32 got = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
                ASSERT_EQ(got, want) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                                     << int(tint.a) << " at (" << x << "," << y << ")";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureCopyLayouts,
                         ::testing::Values(LayoutCase{"Argb", SDL_PIXELFORMAT_ARGB8888},
                                           LayoutCase{"Xrgb", SDL_PIXELFORMAT_RGB888},
                                           LayoutCase{"Abgr", SDL_PIXELFORMAT_ABGR8888},
                                           LayoutCase{"Bgrx", SDL_PIXELFORMAT_BGRX8888}),
                         [](const auto& test) { return std::string(test.param.title); });

}  // namespace
