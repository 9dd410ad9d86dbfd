#pragma once
// Easing functions: how a tween's progress (0 at its start, 1 at its end) maps to how far the value
// has gone. The table is the standard one of the field: Linear, and In / Out / InOut forms of Sine,
// Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic and Bounce. Every function gives exactly
// 0 at 0 and exactly 1 at 1; Back overshoots (1.70158, and 1.70158 x 1.525 for InOutBack), Elastic
// swings past both ends, Bounce bounces at the end (In: at the start).
//
// Content names eases by these same names ("InOutBack"); EaseFromName turns the name back.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease of every tween that sets none: quick at the start, settling softly, as interface
// motion usually wants.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress for progress t; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

// "InOutBack" for Ease::InOutBack.
std::string_view EaseName(Ease ease);
// The ease of that exact name, or nothing.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform
