#pragma once
// The look of the tutorial's hints (scenes/ScenePieces.cpp AddTutorial), in world units: a box
// with one sentence and, for the steps a player confirms, a button under it; a hand that points
// at the thing to tap and breathes; the dimming bands around that thing. Where each box sits and
// what each hand points at is data (content/data/tutorial.json).
#include "platform/Math.h"

namespace scenes::tutorial_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// Above the field and its damage numbers, below the battle's windows: a start or win window
// covers the hint under it until it goes.
inline constexpr int SortingOrder = 1;

// Two lines of a sentence; 124 tall with the edge, so that a box fits between the inventory's deck
// row and its collection caption without touching either.
inline constexpr Vec2 BoxSize{940, 112};
inline constexpr Vec2 BoxWithConfirmSize{940, 270};
inline constexpr Vec2 TextSize{860, 100};
inline constexpr float TextFontSize = 40;
inline constexpr Vec3 TextWithConfirmOffset{0, 55, 0};
inline constexpr Vec3 ConfirmOffset{0, -62, 0};
inline constexpr Vec2 ConfirmSize{300, 100};
inline constexpr float BoxRadius = 30;
inline constexpr Color BoxColor{0.10f, 0.12f, 0.18f, 0.96f};
inline constexpr Color BoxEdgeColor{0.86f, 0.68f, 0.25f, 1};
inline constexpr float BoxEdge = 6;

inline constexpr Vec2 HandSize{110, 110};
// The hand's breath: a swing to 1.15 times its size and back, 0.45 s each way.
inline constexpr float HandPulseDelay = 0;
inline constexpr float HandPulseDuration = 0.45f;
inline constexpr float HandPulseCoeff = 1.15f;

inline constexpr Color BandColor{0, 0, 0, 0.55f};

}  // namespace scenes::tutorial_layout
