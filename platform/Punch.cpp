/*
 * Turns a progress value into a swing factor or a point in the plane. The punch functions keep no
 * state, while a ShakeWalk draws its random points once, in the constructor, so reading it again
 * at the same progress gives the same point.
 */
#include "platform/Punch.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace platform {
namespace {

constexpr float Pi = 3.14159265358979f;

Vec2 Direction(float degrees) {
    float rad = degrees * Pi / 180;
    return {std::cos(rad), std::sin(rad)};
}

}  // namespace

// 0.3 s at vibrato 10 gives 6 swings; a zero duration or vibrato still gives one.
int PunchSwings(double duration, int vibrato) {
    return std::max(1, static_cast<int>(std::lround(2.0 * vibrato * duration)));
}

float PunchFactor(float p, int swings, float elasticity) {
    p = std::clamp(p, 0.0f, 1.0f);
    swings = std::max(1, swings);
    float x = p * static_cast<float>(swings);
    // At p = 1, x equals swings, so k is held at the last swing. With 4 swings and p = 0.625, x =
    // 2.5, k = 2, f = 0.5 and the factor is 0.5.
    int k = std::min(static_cast<int>(x), swings - 1);
    float f = x - static_cast<float>(k);
    float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
    float side = k % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return std::sin(Pi * f) * amplitude * side;
}

ShakeWalk::ShakeWalk(double duration, int vibrato, float randomness, bool fadeOut) {
    int steps = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    _points.reserve(static_cast<std::size_t>(steps) + 1);
    _points.push_back({0, 0});
    float angle = Random::Range(0.0f, 360.0f);
    _firstDirection = Direction(angle);
    for (int k = 1; k < steps; ++k) {
        if (k > 1) angle += 180 + Random::Range(-randomness, randomness);
        // With 5 steps this runs 1, 0.75, 0.5, 0.25; at least 2 steps keep the divisor above zero.
        float magnitude = fadeOut ? static_cast<float>(steps - k) / static_cast<float>(steps - 1) : 1.0f;
        _points.push_back(Direction(angle) * magnitude);
    }
    _points.push_back({0, 0});
}

Vec2 ShakeWalk::At(float p) const {
    // A default-made walk has no points, and size() - 2 below would wrap.
    if (_points.size() < 2) return {0, 0};
    auto segments = static_cast<float>(_points.size() - 1);
    float x = std::clamp(p, 0.0f, 1.0f) * segments;
    std::size_t k = std::min(static_cast<std::size_t>(x), _points.size() - 2);
    float f = x - static_cast<float>(k);
    return _points[k] + (_points[k + 1] - _points[k]) * f;
}

float ShakeWalk::AlongFirstAt(float p) const {
    Vec2 point = At(p);
    return point.x * _firstDirection.x + point.y * _firstDirection.y;
}

}  // namespace platform
