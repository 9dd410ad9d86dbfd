/*
 * Resizes an ARGB picture in two passes, across and then down, so that a new pixel costs the sum
 * of the two tap counts and not their product. TapsAlong works out once per new column and once
 * per new row which old pixels count and how much. Between the passes the rows are held as floats
 * with the colour multiplied by alpha, and the second pass divides it out again.
 */
#include "platform/sdl/PictureResize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::sdl {
namespace {

// The old pixels that make one new pixel along one axis, and their weights (summing to 1).
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

// Pixel centres lie at half steps, hence the 0.5 added and taken off. From 4 pixels to 2, scale
// and reach are 2 and new pixel 0 is centred at 0.5: old pixels 0 to 2 weigh 0.75, 0.75 and 0.25,
// then divided by their sum of 1.75.
std::vector<Taps> TapsAlong(int from, int to) {
    std::vector<Taps> taps(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);  // old pixels per new one
    const float reach = std::max(1.0f, scale);                             // the tent's half width
    for (int i = 0; i < to; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;  // in old pixels
        // Both ends leave out pixels exactly `reach` away, whose weight would be 0, and are held
        // inside the picture.
        const int first = std::max(0, static_cast<int>(std::floor(centre - reach)) + 1);
        const int last = std::min(from - 1, static_cast<int>(std::ceil(centre + reach)) - 1);
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.first = first;
        float sum = 0;
        for (int k = first; k <= last; ++k) {
            const float w = std::max(0.0f, 1 - std::fabs(static_cast<float>(k) - centre) / reach);
            t.weights.push_back(w);
            sum += w;
        }
        if (t.weights.empty()) {  // a new pixel past the picture's last old one
            t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
            t.weights.push_back(1);
            sum = 1;
        }
        // At the borders the tent is cut off, so its weights are brought back to a sum of 1;
        // otherwise the edges would fade.
        for (float& w : t.weights) w /= sum;
    }
    return taps;
}

}  // namespace

SurfacePtr ResizePicture(const SDL_Surface& picture, int width, int height) {
    if (width <= 0 || height <= 0 || picture.w <= 0 || picture.h <= 0 ||
        picture.format->format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    SurfacePtr resized = NewArgbSurface(width, height);
    if (!resized) return nullptr;
    const std::vector<Taps> across = TapsAlong(picture.w, width), down = TapsAlong(picture.h, height);

    // Across first, into premultiplied channels (alpha, and red, green, blue times alpha).
    std::vector<float> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(picture.h) * 4);
    for (int y = 0; y < picture.h; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(picture.pixels) +
                                                                  y * picture.pitch);
        float* to = &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            const Taps& t = across[static_cast<std::size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const std::uint32_t p = from[t.first + static_cast<int>(k)];
                const float wa = t.weights[k] * static_cast<float>(p >> 24);
                a += wa;
                r += wa * static_cast<float>((p >> 16) & 0xFF);
                g += wa * static_cast<float>((p >> 8) & 0xFF);
                b += wa * static_cast<float>(p & 0xFF);
            }
            to[x * 4] = a, to[x * 4 + 1] = r, to[x * 4 + 2] = g, to[x * 4 + 3] = b;
        }
    }
    // Then down, back to straight alpha.
    for (int y = 0; y < height; ++y) {
        const Taps& t = down[static_cast<std::size_t>(y)];
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(resized->pixels) + y * resized->pitch);
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const float* p = &rows[(static_cast<std::size_t>(t.first) + k) * static_cast<std::size_t>(width) * 4 +
                                       static_cast<std::size_t>(x) * 4];
                a += t.weights[k] * p[0];
                r += t.weights[k] * p[1];
                g += t.weights[k] * p[2];
                b += t.weights[k] * p[3];
            }
            // Such an alpha would round to 0; leaving here also keeps the division below away from
            // zero.
            if (a < 0.5f) {
                to[x] = 0;
                continue;
            }
            // Dividing by the summed alpha gives the colour back: half opaque red and half clear
            // give a = 127.5 and r = 127.5 × 255, so red stays 255 while alpha becomes 128.
            auto channel = [a](float sum) { return static_cast<std::uint32_t>(std::clamp(sum / a + 0.5f, 0.0f, 255.0f)); };
            const auto alpha = static_cast<std::uint32_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
            to[x] = (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    return resized;
}

}  // namespace platform::sdl
