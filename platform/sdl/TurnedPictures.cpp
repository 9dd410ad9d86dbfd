#include "platform/sdl/TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform::sdl {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr std::uint64_t kKeepFrames = 1;

}  // namespace

TurnedPicture TurnedPictures::Build(const SDL_Surface& picture, const SDL_Rect& source, float angle, bool mirrored) {
    TurnedPicture turned;
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || source.w <= 0 || source.h <= 0) return turned;
    const double turn = angle * kPi / 180;
    const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    const float w = static_cast<float>(source.w), h = static_cast<float>(source.h);
    const float halfW = (w * std::fabs(c) + h * std::fabs(s)) / 2 + 1, halfH = (w * std::fabs(s) + h * std::fabs(c)) / 2 + 1;
    turned.left = static_cast<int>(std::floor(-halfW));
    turned.top = static_cast<int>(std::floor(-halfH));
    const int width = static_cast<int>(std::ceil(halfW)) - turned.left;
    const int height = static_cast<int>(std::ceil(halfH)) - turned.top;
    turned.pixels = NewArgbSurface(width, height);
    if (!turned.pixels) return turned;

    auto texel = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= source.w || y >= source.h) return 0;
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(picture.pixels) +
                                                                 (source.y + y) * picture.pitch);
        return row[source.x + x];
    };
    // Where along a row the turned picture can show: the pixels whose sample point falls within a
    // pixel of the picture (-1 <= u < w, -1 <= v < h; u and v change linearly along the row), one
    // more on either side for rounding. Everything else is clear and is only cleared.
    const float du = c, dv = mirrored ? s : -s;
    auto span = [width](float start, float step, float low, float high, int& from, int& to) {
        if (step == 0) {
            if (start < low || start >= high) to = from;  // nothing on this row
            return;
        }
        // Kept within the row before they become whole numbers (a step of almost nothing, as
        // the cosine of a quarter turn, puts them far beyond it).
        const float most = static_cast<float>(width) + 2;
        float a = std::clamp((low - start) / step, -2.0f, most), b = std::clamp((high - start) / step, -2.0f, most);
        if (a > b) std::swap(a, b);
        from = std::max(from, static_cast<int>(std::floor(a)) - 1);
        to = std::min(to, static_cast<int>(std::ceil(b)) + 2);
    };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(turned.pixels->pixels) +
                                                     y * turned.pixels->pitch);
        const float dy = static_cast<float>(turned.top + y) + 0.5f;
        const float startX = static_cast<float>(turned.left) + 0.5f;
        const float u0 = startX * c + dy * s + w / 2 - 0.5f;
        float v0 = -startX * s + dy * c + h / 2 - 0.5f;
        if (mirrored) v0 = h - 1 - v0;
        int from = 0, to = width;
        span(u0, du, -1, w, from, to);
        span(v0, dv, -1, h, from, to);
        from = std::clamp(from, 0, width);
        to = std::clamp(to, from, width);
        std::fill(row, row + from, 0u);
        std::fill(row + to, row + width, 0u);
        for (int x = from; x < to; ++x) {
            // Back from the turned picture's pixel to the picture's own (y down, clockwise turn).
            const float dx = static_cast<float>(turned.left + x) + 0.5f;
            const float u = dx * c + dy * s + w / 2 - 0.5f;
            float v = -dx * s + dy * c + h / 2 - 0.5f;
            if (mirrored) v = h - 1 - v;
            // Outside the picture and the pixel round it: clear. Inside, u and v are at least -1,
            // so their whole parts are what std::floor gives, without its call.
            if (u < -1 || v < -1 || u >= w || v >= h) {
                row[x] = 0;
                continue;
            }
            const int x0 = static_cast<int>(u + 1) - 1, y0 = static_cast<int>(v + 1) - 1;
            const auto fu = static_cast<float>(x0), fv = static_cast<float>(y0);
            std::uint32_t texels[4];
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < source.w && y0 + 1 < source.h) {
                const auto* top = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(picture.pixels) +
                                                                         (source.y + y0) * picture.pitch) + source.x + x0;
                const auto* bottom = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(top) + picture.pitch);
                texels[0] = top[0], texels[1] = top[1], texels[2] = bottom[0], texels[3] = bottom[1];
                // Inside one colour (most of a card): the blend of four equal pixels is that pixel.
                if (texels[0] == texels[1] && texels[0] == texels[2] && texels[0] == texels[3]) {
                    row[x] = texels[0] >> 24 ? texels[0] : 0;
                    continue;
                }
            } else {
                texels[0] = texel(x0, y0), texels[1] = texel(x0 + 1, y0);
                texels[2] = texel(x0, y0 + 1), texels[3] = texel(x0 + 1, y0 + 1);
            }
            const float ax = u - fu, ay = v - fv;
            const float weights[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
            float a = 0, r = 0, g = 0, b = 0;  // premultiplied
            for (int i = 0; i < 4; ++i) {
                const float ta = static_cast<float>(texels[i] >> 24) * weights[i];
                a += ta;
                r += ta * static_cast<float>((texels[i] >> 16) & 0xFF);
                g += ta * static_cast<float>((texels[i] >> 8) & 0xFF);
                b += ta * static_cast<float>(texels[i] & 0xFF);
            }
            if (a < 0.5f) {
                row[x] = 0;
                continue;
            }
            auto channel = [a](float sum) { return static_cast<std::uint32_t>(std::clamp(sum / a + 0.5f, 0.0f, 255.0f)); };
            const auto alpha = static_cast<std::uint32_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
            row[x] = (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    return turned;
}

const TurnedPicture& TurnedPictures::Get(std::uint64_t pictureId, const SDL_Surface& picture, const SDL_Rect& source,
                                         float angle, bool mirrored) {
    std::string key = std::to_string(pictureId) + ":" + std::to_string(source.x) + "," + std::to_string(source.y) +
                      "," + std::to_string(source.w) + "," + std::to_string(source.h) + "@" +
                      std::to_string(std::lround(angle * 100)) + (mirrored ? "m" : "");
    auto it = _pictures.find(key);
    if (it == _pictures.end()) it = _pictures.emplace(key, Build(picture, source, angle, mirrored)).first;
    it->second.lastUsed = _frame;
    return it->second;
}

void TurnedPictures::EndFrame() {
    for (auto it = _pictures.begin(); it != _pictures.end();)
        it = _frame - it->second.lastUsed > kKeepFrames ? _pictures.erase(it) : std::next(it);
    ++_frame;
}

}  // namespace platform::sdl
