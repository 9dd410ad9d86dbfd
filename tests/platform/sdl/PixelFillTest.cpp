// Fills straight into a surface: the same colours as SDL's own fill and blend (within rounding),
// only inside the fill and the clip, on every 32-bit layout the game draws on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/sdl/PixelFill.h"
#include "platform/sdl/SdlHandles.h"

using namespace platform::sdl;

namespace {

// Fills rectangles on small surfaces and reads the pixels back, comparing them with a blend worked
// out in floating point. Ground makes a surface of one known colour, At decodes a pixel through
// the surface's own format, and Blended gives the value a channel should have. The tests look at
// pixels outside the fill as well as inside it, so a write past an edge is caught too. FillPixels
// reports through its result whether it can handle the layout; a fill that covers nothing still
// counts as handled.
constexpr SDL_Color kGround{40, 90, 200, 255};

SurfacePtr Ground(Uint32 format, int w = 13, int h = 7) {
    // The default of 13 by 7 leaves a border on all sides of the 9 by 5 fill in the layout test.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, kGround.r, kGround.g, kGround.b, kGround.a));
    return s;
}

SDL_Color At(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes, so it is divided by four to step in 32-bit pixels; the helper cannot
    // read the 16-bit surface of the last test.
    Uint32 value = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_Color c{};
    // For layouts without an alpha channel SDL reports 255, so one expected alpha serves all four
    // formats.
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

Uint8 Blended(Uint8 colour, Uint8 ground, Uint8 alpha) {
    // Rounds to the nearest value. For 250 over 40 at alpha 140 it is (35000 + 4600) / 255 =
    // 155.3, so 155.
    return static_cast<Uint8>(std::lround((colour * alpha + ground * (255.0 - alpha)) / 255.0));
}

struct LayoutCase {
    const char* title;
    Uint32 format;
};

class PixelFillLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PixelFillLayouts, BlendsEveryChannelInsideTheFillOnly) {
    // Both ends, their direct neighbours and a middle value: rounding mistakes show most easily
    // where the result should be almost the ground or almost the colour.
    for (Uint8 alpha : {Uint8(0), Uint8(1), Uint8(140), Uint8(254), Uint8(255)}) {
        SurfacePtr s = Ground(GetParam().format);
        SDL_Color colour{250, 10, 128, alpha};
        SDL_Rect fill{2, 1, 9, 5};  // 9 wide: two runs of four and one pixel left over
        ASSERT_TRUE(FillPixels(*s, fill, {0, 0, s->w, s->h}, colour));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Point p{x, y};
                SDL_Color want = kGround;
                if (SDL_PointInRect(&p, &fill))
                    want = {Blended(250, kGround.r, alpha), Blended(10, kGround.g, alpha),
                            Blended(128, kGround.b, alpha), 255};
                SDL_Color got = At(s.get(), x, y);
                // Compared without tolerance, so a faster blend must round exactly as Blended
                // does.
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                    << "alpha " << int(alpha) << " at (" << x << "," << y << "): " << int(got.r) << ","
                    << int(got.g) << "," << int(got.b) << "," << int(got.a);
            }
    }
}

// The layouts differ in channel order and in where the spare or alpha byte sits: at the top of the
// pixel in the first three, at the bottom in Bgrx.
INSTANTIATE_TEST_SUITE_P(Formats, PixelFillLayouts,
                         ::testing::Values(LayoutCase{"Argb", SDL_PIXELFORMAT_ARGB8888},
                                           LayoutCase{"Xrgb", SDL_PIXELFORMAT_RGB888},
                                           LayoutCase{"Abgr", SDL_PIXELFORMAT_ABGR8888},
                                           LayoutCase{"Bgrx", SDL_PIXELFORMAT_BGRX8888}),
                         [](const auto& test) { return std::string(test.param.title); });

TEST(PixelFill, OnTranslucentGroundTheAlphaGrowsAsAnOpaqueColourWould) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 100));
    ASSERT_TRUE(FillPixels(*s, {0, 0, 4, 1}, {0, 0, 4, 1}, {255, 255, 255, 128}));
    // White's alpha of 255 is blended over 100 like a colour channel: (255 * 128 + 100 * 127) /
    // 255 rounds to 178.
    EXPECT_EQ(At(s.get(), 3, 0).a, Blended(255, 100, 128));
}

TEST(PixelFill, StaysInsideTheClipAndTheSurface) {
    SurfacePtr s = Ground(SDL_PIXELFORMAT_RGB888, 10, 10);
    SDL_Rect clip{3, 3, 4, 4};
    // The fill reaches past the surface on all sides, so only the clip bounds it and 4 by 4 pixels
    // change.
    ASSERT_TRUE(FillPixels(*s, {-50, -50, 500, 500}, clip, {255, 255, 255, 255}));
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            SDL_Point p{x, y};
            // The ground's red is 40, so a red of 255 marks a filled pixel.
            bool white = At(s.get(), x, y).r == 255;
            EXPECT_EQ(white, SDL_PointInRect(&p, &clip)) << x << "," << y;
            changed += white;
        }
    EXPECT_EQ(changed, 16);
    // True although nothing is drawn, which keeps an empty fill apart from a refused layout.
    EXPECT_TRUE(FillPixels(*s, {20, 20, 5, 5}, {0, 0, 10, 10}, {255, 0, 0, 255}));  // off the surface: nothing
    EXPECT_EQ(At(s.get(), 9, 9).g, kGround.g);
}

TEST(PixelFill, RefusesLayoutsWithoutWholeByteChannels) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
    // A bit pattern to recognise afterwards: a refused fill must leave the pixels as they were.
    SDL_FillRect(s.get(), nullptr, 0x1234);
    EXPECT_FALSE(FillPixels(*s, {0, 0, 4, 4}, {0, 0, 4, 4}, {255, 255, 255, 128}));
    EXPECT_EQ(static_cast<const Uint16*>(s->pixels)[0], 0x1234);
}

}  // namespace
