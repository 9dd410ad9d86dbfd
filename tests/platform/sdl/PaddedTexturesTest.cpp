// Pictures inside a clear ring of one pixel: the padded texture is two pixels wider and higher,
// holds the picture's pixels exactly one pixel in, is clear all round them, is made once while it
// is drawn and dropped once it is not, and leaves the renderer drawing where it drew, clipped as
// it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/PaddedTextures.h"

using namespace platform::sdl;

namespace {

struct Canvas {
    SurfacePtr surface = NewArgbSurface(32, 32);
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// The pixel at (x, y) of a 4 x 3 picture: opaque, each of its own colour.
std::uint32_t PicturePixel(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(0x10 * (x + 1)) << 16 | static_cast<std::uint32_t>(0x20 * (y + 1));
}

TexturePtr Picture(SDL_Renderer* renderer) {
    SurfacePtr pixels = NewArgbSurface(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch)[x] =
                PicturePixel(x, y);
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, pixels.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// A target texture's pixels, ARGB, read back through the renderer.
std::vector<std::uint32_t> Read(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    return pixels;
}

TEST(PaddedTextures, ThePictureLiesOnePixelInsideAClearRing) {
    Canvas canvas;
    ASSERT_TRUE(canvas.renderer);
    TexturePtr picture = Picture(canvas.renderer.get());
    PaddedTextures padded(canvas.renderer.get());
    SDL_Texture* ringed = padded.Get(7, picture.get(), 4, 3);
    ASSERT_NE(ringed, nullptr);
    int width = 0, height = 0;
    SDL_QueryTexture(ringed, nullptr, nullptr, &width, &height);
    ASSERT_EQ(width, 6);
    ASSERT_EQ(height, 5);
    const std::vector<std::uint32_t> got = Read(canvas.renderer.get(), ringed, 6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const std::uint32_t pixel = got[static_cast<std::size_t>(y * 6 + x)];
            if (x == 0 || y == 0 || x == 5 || y == 4) EXPECT_EQ(pixel >> 24, 0u) << x << "," << y;
            else EXPECT_EQ(pixel, PicturePixel(x - 1, y - 1)) << x << "," << y;
        }
}

TEST(PaddedTextures, MadeOnceWhileDrawnAndDroppedWhenNot) {
    Canvas canvas;
    TexturePtr picture = Picture(canvas.renderer.get());
    PaddedTextures padded(canvas.renderer.get());
    SDL_Texture* first = padded.Get(7, picture.get(), 4, 3);
    padded.EndFrame();
    EXPECT_EQ(padded.Get(7, picture.get(), 4, 3), first);  // kept: drawn again
    EXPECT_EQ(padded.Size(), 1u);
    for (int frame = 0; frame < 4; ++frame) padded.EndFrame();
    EXPECT_EQ(padded.Size(), 0u);  // not drawn for a few frames
}

TEST(PaddedTextures, LeavesTheRendererOnItsOutputClippedAsItWas) {
    Canvas canvas;
    SDL_Renderer* renderer = canvas.renderer.get();
    TexturePtr picture = Picture(renderer);
    const SDL_Rect clip{3, 4, 10, 12};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    PaddedTextures padded(renderer);
    ASSERT_NE(padded.Get(7, picture.get(), 4, 3), nullptr);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
    SDL_Rect now{};
    SDL_RenderGetClipRect(renderer, &now);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_TRUE(now.x == clip.x && now.y == clip.y && now.w == clip.w && now.h == clip.h);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(picture.get(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);  // the picture draws as it did
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

}  // namespace
