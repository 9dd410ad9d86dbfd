#include "platform/sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::sdl {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kSweepSteps = 240;  // radial fills are built in steps of 1.5 degrees

}  // namespace

SurfacePtr ShapeCache::Build(int width, int height, int radius, float sweep) {
    if (width <= 0 || height <= 0) return nullptr;
    SurfacePtr surface = NewArgbSurface(width, height);
    if (!surface) return nullptr;
    float halfW = width / 2.0f, halfH = height / 2.0f;
    float r = std::clamp(static_cast<float>(radius), 0.0f, std::min(halfW, halfH));
    float limit = sweep * kTwoPi;
    bool swept = sweep < 1;
    // A row level with the straight sides (not within the corners' height) is the same as every
    // other such row: worked out once, copied to the rest.
    const Uint32* straightRow = nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        float py = std::fabs(y + 0.5f - halfH);
        const bool straight = !swept && py - (halfH - r) <= 0;
        if (straight && straightRow) {
            std::copy(straightRow, straightRow + width, row);
            continue;
        }
        if (straight) straightRow = row;
        for (int x = 0; x < width; ++x) {
            float px = std::fabs(x + 0.5f - halfW);
            // Signed distance to the rounded rectangle's edge, negative inside.
            float qx = px - (halfW - r), qy = py - (halfH - r);
            float distance = (qx > 0 && qy > 0 ? std::sqrt(qx * qx + qy * qy) : std::max(qx, qy)) - r;
            float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (swept && coverage > 0) {
                // Angle from twelve o'clock, clockwise on screen (y grows downwards).
                float angle = std::atan2(x + 0.5f - halfW, halfH - (y + 0.5f));
                if (angle < 0) angle += kTwoPi;
                if (angle > limit) coverage = 0;
            }
            auto alpha = static_cast<Uint32>(std::lround(coverage * 255));
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    return surface;
}

const CachedTexture* ShapeCache::RoundedRect(int width, int height, int radius) {
    std::string key = std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius);
    if (const CachedTexture* found = _store.Find(key)) return found;
    return _store.Add(key, Build(width, height, radius, 1));
}

const CachedTexture* ShapeCache::RadialRect(int width, int height, int radius, float fill) {
    // Rounding to steps lets close fills share a picture and limits a shape to 240 partial ones:
    // 0.501 * 240 = 120.24 becomes step 120, a half. A fill of 0.998 already rounds to the full
    // shape.
    int step = std::clamp(static_cast<int>(std::lround(fill * kSweepSteps)), 0, kSweepSteps);
    if (step == kSweepSteps) return RoundedRect(width, height, radius);
    std::string key = std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius) + "s" +
                      std::to_string(step);
    if (const CachedTexture* found = _store.Find(key)) return found;
    return _store.Add(key, Build(width, height, radius, static_cast<float>(step) / kSweepSteps));
}

}  // namespace platform::sdl
