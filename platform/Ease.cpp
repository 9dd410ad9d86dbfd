/*
 * Turns a tween's linear progress into eased progress by closed formulas, and maps eases to their
 * names and back. Evaluate settles both ends first, then picks a formula by ease; power and bounce
 * forms share small helpers. Names and the Ease enum are tied together by position alone.
 */
#include "platform/Ease.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2 * Pi / 3;
constexpr float InOutElasticPeriod = 2 * Pi / 4.5f;

// Four parabolas of equal steepness, each moved to its own low point. They meet at 1: at t = 1/d
// the first gives n/d² = 1, and at 2/d the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Needs n of at least 1; the callers here pass 2 to 5.
float Power(float x, int n) {
    float r = x;
    for (int i = 1; i < n; ++i) r *= x;
    return r;
}

// The In form of a power ease, its mirrored Out form and its symmetric InOut form.
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
// The factor 2^(n-1) makes the halves meet: for n = 3 and t = 0.5 the first gives 4 * 0.125 = 0.5,
// and the second 1 - 1/2 = 0.5.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Must stay in the order of the Ease enum, since the index is the enum's value: InOutBack is 24 in
// both.
constexpr std::array<std::string_view, EaseCount> Names = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Settled here because some formulas miss the ends: InExpo would give 2^-10, about 0.001, at
    // 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: {
            constexpr float c = BackOvershoot;
            // Goes below zero before it rises: about -0.1 near t = 0.42.
            return (c + 1) * t * t * t - c * t * t;
        }
        case Ease::OutBack: {
            constexpr float c = BackOvershoot;
            float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = InOutBackOvershoot;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
            float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic:
            // At t = 1 the sine's argument is -0.75 * 2π/3 = -π/2, so the negated product comes to
            // 1 there.
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * ElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ElasticPeriod) + 1;
        case Ease::InOutElastic: {
            // Both halves share this wave. At t = 0.5 it is sin(-π/2) = -1, which makes either
            // branch 0.5, so there is no jump.
            float s = std::sin((20 * t - 11.125f) * InOutElasticPeriod);
            return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
        }
        // The Out form run backwards and turned over, so the small bounces come first.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    auto index = static_cast<std::size_t>(ease);
    // A value past the table gives an empty name instead of reading beyond the array.
    return index < Names.size() ? Names[index] : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact, case included.
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace platform
