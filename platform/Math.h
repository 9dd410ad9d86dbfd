#pragma once
// Small value types of the engine layer: 2D/3D vectors, colours and the 2D affine placement of a
// node. The game is flat: positions carry a z for drawing depth, rotation is about z (degrees),
// and x/y Euler angles are kept but do not bend the placement.
#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Uniform(float s) { return {s, s, s}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
};

inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty ; z adds up along the chain.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    static Affine2D Compose(Vec3 position, float rotationDegrees, Vec3 scale) {
        float rad = rotationDegrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, position.z};
    }
    friend Affine2D operator*(const Affine2D& p, const Affine2D& q) {
        return {p.a * q.a + p.c * q.b, p.b * q.a + p.d * q.b, p.a * q.c + p.c * q.d, p.b * q.c + p.d * q.d,
                p.a * q.tx + p.c * q.ty + p.tx, p.b * q.tx + p.d * q.ty + p.ty, p.tz + q.tz};
    }
    Vec3 Apply(Vec3 v) const { return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty, v.z + tz}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The inverse placement; a placement squeezed to nothing (scale 0) maps everything to its origin.
    Vec3 ApplyInverse(Vec3 v) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, v.z - tz};
        float x = v.x - tx, y = v.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, v.z - tz};
    }
};

}  // namespace platform
