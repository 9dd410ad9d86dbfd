#pragma once
// The curves of punches and shakes: offsets from a start value that swing around it and come back
// to exactly nothing at the end. Tweens add them to the value they read when they start.
//
// Vibrato counts oscillations per second in both, so a punch or shake has the same feel whatever
// its duration and a short one is not sampled into noise at 60 frames a second.
//
// Punch by a vector P over a duration d with vibrato v and elasticity e (0..1):
//   n = max(1, round(2 v d)) swings (half waves). At progress p (0..1), with x = p n, swing
//   k = floor(x) (the last one ends at p = 1) and f = x - k:
//     offset = P * sin(pi f) * (n - k) / n * (k even ? 1 : -e)
//   Swing 0 reaches the full vector; each later one is smaller by 1/n and goes the other way,
//   scaled by e (e = 0: the value never passes its start to the other side). |offset| <= |P| on
//   every axis.
//
// Shake over a duration d with vibrato v, randomness r (degrees, 0..180) and a fade-out flag:
//   N = max(2, round(v d)) equal steps along a walk in the plane. Point 0 and point N are the
//   origin; point k (1..N-1) lies at m_k (cos a_k, sin a_k), where a_1 is drawn from 0..360 and
//   a_(k+1) = a_k + 180 + a draw from -r..r (each next step heads back, within r of the opposite
//   direction). m_k is 1, or (N - k) / (N - 1) with fade-out. The value moves in a straight line
//   from point to point. All draws come from platform::Random, at the moment the shake is made.
//   Position and scale shakes use the walk's x and y times the strength's x and y (z stays);
//   a rotation shake turns about z by the strength times the walk measured along its first
//   direction, so its first swing always goes to +strength and later ones mostly alternate.
#include <vector>

#include "platform/Math.h"

namespace platform {

// Punch: the number of swings for a duration and vibrato.
int PunchSwings(double duration, int vibrato);
// Punch: the factor of the punch vector at progress p.
float PunchFactor(float p, int swings, float elasticity);

// Shake: the walk of a shake, drawn once.
class ShakeWalk {
public:
    ShakeWalk() = default;
    ShakeWalk(double duration, int vibrato, float randomness, bool fadeOut);

    // The point of the walk at progress p (0..1).
    Vec2 At(float p) const;
    // The walk measured along its first direction (rotation shakes).
    float AlongFirstAt(float p) const;

    const std::vector<Vec2>& Points() const { return _points; }

private:
    std::vector<Vec2> _points;
    Vec2 _firstDirection{1, 0};
};

}  // namespace platform
