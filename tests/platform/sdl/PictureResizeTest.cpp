// Pictures resized by the game: a colour stays exactly itself at any size, clear surroundings
// never darken the edges they blend with, and the picture covers as much of its new size as it
// did of its old one.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/PictureResize.h"

using namespace platform::sdl;

namespace {

std::uint32_t At(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

// A 30 x 20 picture: a square of `colour` with a clear border of 5 pixels all round.
SurfacePtr Framed(std::uint32_t colour) {
    SurfacePtr picture = NewArgbSurface(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x] =
                x >= 5 && x < 25 && y >= 5 && y < 15 ? colour : 0x00000000u;
    return picture;
}

TEST(PictureResize, KeepsItsColourAndItsCoverageAtEverySize) {
    const std::uint32_t colour = 0xFFE03C10u;
    SurfacePtr picture = Framed(colour);
    const struct { int width, height; } sizes[] = {{30, 20}, {33, 22}, {39, 26}, {27, 18}, {15, 10}, {8, 5}, {61, 41}};
    for (const auto& size : sizes) {
        SurfacePtr resized = ResizePicture(*picture, size.width, size.height);
        ASSERT_TRUE(resized) << size.width;
        ASSERT_EQ(resized->w, size.width);
        ASSERT_EQ(resized->h, size.height);
        double coverage = 0;
        for (int y = 0; y < resized->h; ++y)
            for (int x = 0; x < resized->w; ++x) {
                const std::uint32_t p = At(*resized, x, y);
                coverage += (p >> 24) / 255.0;
                // Half covered or fully, the colour is the square's: the clear border adds no black.
                if (p >> 24) {
                    EXPECT_EQ(p & 0xFFFFFFu, colour & 0xFFFFFFu) << size.width << " at " << x << "," << y;
                }
            }
        const double share = 200.0 / 600.0;  // of the picture the square covers
        EXPECT_NEAR(coverage / (size.width * size.height), share, 0.04) << size.width << " x " << size.height;
        EXPECT_EQ(At(*resized, size.width / 2, size.height / 2), colour) << size.width;  // its middle: solid
        EXPECT_EQ(At(*resized, 0, 0), 0u) << size.width;                                // its corner: clear
    }
}

TEST(PictureResize, GrowingBlendsNeighboursSmoothly) {
    // Black and white halves, twice as wide: the new pixels between them are in between.
    SurfacePtr picture = NewArgbSurface(4, 1);
    auto* row = static_cast<std::uint32_t*>(picture->pixels);
    row[0] = row[1] = 0xFF000000u;
    row[2] = row[3] = 0xFFFFFFFFu;
    SurfacePtr resized = ResizePicture(*picture, 8, 1);
    ASSERT_TRUE(resized);
    std::uint32_t previous = 0;
    for (int x = 0; x < 8; ++x) {
        const std::uint32_t grey = At(*resized, x, 0) & 0xFF;
        EXPECT_GE(grey, previous) << x;  // never darker further right
        previous = grey;
    }
    EXPECT_EQ(At(*resized, 0, 0), 0xFF000000u);
    EXPECT_EQ(At(*resized, 7, 0), 0xFFFFFFFFu);
    const std::uint32_t middle = At(*resized, 4, 0) & 0xFF;
    EXPECT_GT(middle, 0u);
    EXPECT_LT(middle, 255u);
}

TEST(PictureResize, RefusesAnEmptySize) {
    SurfacePtr picture = Framed(0xFF00FF00u);
    EXPECT_FALSE(ResizePicture(*picture, 0, 10));
    EXPECT_FALSE(ResizePicture(*picture, 10, -1));
}

}  // namespace
