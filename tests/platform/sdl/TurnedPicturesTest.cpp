// Pictures turned once and copied upright: a quarter turn moves every pixel where SDL's turn
// would, mirroring flips top and bottom, and a slanted turn keeps the picture's colour inside and
// leaves its surroundings clear.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/TurnedPictures.h"

using namespace platform::sdl;

namespace {

std::uint32_t At(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

// A 40 x 20 picture: red on its left half, blue on its right, opaque.
SurfacePtr Halves() {
    SurfacePtr picture = NewArgbSurface(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x] =
                x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
    return picture;
}

// The turned picture's pixel at an offset from its centre.
std::uint32_t FromCentre(const TurnedPicture& t, int dx, int dy) { return At(*t.pixels, dx - t.left, dy - t.top); }

TEST(TurnedPictures, AQuarterTurnClockwisePutsTheLeftHalfOnTop) {
    SurfacePtr picture = Halves();
    TurnedPicture t = TurnedPictures::Build(*picture, {0, 0, 40, 20}, 90, false);
    ASSERT_TRUE(t.pixels);
    EXPECT_EQ(FromCentre(t, 3, -12), 0xFFFF0000u);  // the left half, turned up
    EXPECT_EQ(FromCentre(t, -4, 10), 0xFF0000FFu);  // the right half, turned down
    EXPECT_EQ(FromCentre(t, 10, 0) >> 24, 0u);      // beside it: clear (it is 20 wide now)
    EXPECT_EQ(t.pixels->w, 22);                     // and one clear pixel round it
    EXPECT_EQ(t.pixels->h, 42);
}

TEST(TurnedPictures, MirroredFlipsTopAndBottomBeforeTurning) {
    SurfacePtr picture = NewArgbSurface(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch)[x] =
                y < 10 ? 0xFF00FF00u : 0xFF000000u;
    TurnedPicture t = TurnedPictures::Build(*picture, {0, 0, 20, 20}, 0, true);
    ASSERT_TRUE(t.pixels);
    EXPECT_EQ(FromCentre(t, 0, -6), 0xFF000000u);
    EXPECT_EQ(FromCentre(t, 0, 6), 0xFF00FF00u);
}

TEST(TurnedPictures, ASlantedTurnKeepsTheColourInsideAndItsCornersClear) {
    SurfacePtr picture = Halves();
    TurnedPicture t = TurnedPictures::Build(*picture, {0, 0, 40, 20}, 30, false);
    ASSERT_TRUE(t.pixels);
    EXPECT_EQ(FromCentre(t, -8, -4), 0xFFFF0000u);  // 10 px left along the turned axis: red
    EXPECT_EQ(FromCentre(t, 8, 4), 0xFF0000FFu);
    EXPECT_EQ(At(*t.pixels, 0, 0) >> 24, 0u);
    EXPECT_EQ(At(*t.pixels, t.pixels->w - 1, t.pixels->h - 1) >> 24, 0u);
}

// Only the parts of each row the picture can reach are worked out, the rest is cleared: at any
// angle, mirrored or not, the turned picture still covers as much as the picture (a turn moves
// coverage about, it neither loses nor adds any), and its edge rows and columns are clear.
TEST(TurnedPictures, EveryAngleKeepsThePictureWholeAndItsBorderClear) {
    SurfacePtr picture = Halves();
    const struct { float angle; bool mirrored; } cases[] = {
        {0, false}, {90, false}, {180, true}, {-90, false}, {270, true}, {3, false}, {-5, true}, {45, false}, {137.5f, true},
    };
    for (const auto& c : cases) {
        TurnedPicture t = TurnedPictures::Build(*picture, {0, 0, 40, 20}, c.angle, c.mirrored);
        ASSERT_TRUE(t.pixels) << c.angle;
        double coverage = 0;
        std::uint32_t border = 0;
        for (int y = 0; y < t.pixels->h; ++y)
            for (int x = 0; x < t.pixels->w; ++x) {
                const std::uint32_t alpha = At(*t.pixels, x, y) >> 24;
                coverage += alpha / 255.0;
                if (x == 0 || y == 0 || x == t.pixels->w - 1 || y == t.pixels->h - 1) border |= alpha;
            }
        EXPECT_NEAR(coverage, 40 * 20, 40 * 20 * 0.01) << c.angle << (c.mirrored ? " mirrored" : "");
        EXPECT_EQ(border, 0u) << c.angle << (c.mirrored ? " mirrored" : "");
    }
}

TEST(TurnedPictures, KeepsAPictureWhileItIsDrawnAndDropsItAfter) {
    SurfacePtr picture = Halves();
    TurnedPictures cache;
    const SDL_Surface* first = cache.Get(7, *picture, {0, 0, 40, 20}, 12.5f, false).pixels.get();
    cache.EndFrame();
    EXPECT_EQ(cache.Get(7, *picture, {0, 0, 40, 20}, 12.5f, false).pixels.get(), first);
    for (int i = 0; i < 4; ++i) cache.EndFrame();
    const SDL_Surface* other = cache.Get(7, *picture, {0, 0, 40, 20}, 13.5f, false).pixels.get();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, first);
}

}  // namespace
