#pragma once
// Where the settings menu's copy buttons and the notice sit, in overlay units (reference pixels
// of the 1080 x 1920 screen, origin bottom-left). The two buttons hang under the open row at its
// right end, on a strip of their own that joins the row's strip from below, so they read as the
// menu's second line: "Save a copy" under the menu button, "Load a copy" left of it. Relative to
// the menu's node, which they grow out of.
#include "platform/Math.h"

namespace scenes::copy_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// Wide enough for an icon beside its words at a size read at a glance.
inline constexpr Vec2 ButtonSize{300, 116};
// One row's spacing (138) under the row; "Save a copy" with its right edge on the menu button's,
// "Load a copy" 12 left of it.
inline constexpr Vec3 SavePosition{-92, -138, 0};
inline constexpr Vec3 LoadPosition{-404, -138, 0};
// Reaches up to the middle of the row's strip (their joint lies under the menu button and the
// row), 12 beyond the buttons' left and lower edges, and past the screen's right edge, so that
// nothing of the scene shows between it and the edge.
inline constexpr Vec3 StripPosition{-250.5f, -106.5f, 0};
inline constexpr Vec2 StripSize{661, 213};
inline constexpr float StripRadius = 30;

inline constexpr float IconSize = 56;
inline constexpr Vec3 IconOffset{-110, 0, 0};
inline constexpr Vec3 CaptionOffset{36, 0, 0};
inline constexpr Vec2 CaptionSize{212, 50};
inline constexpr float CaptionFontSize = 30;

inline constexpr const char* SavePicture = "emoji:💾";
inline constexpr const char* LoadPicture = "emoji:📂";
inline constexpr const char* SaveCaption = "Save a copy";
inline constexpr const char* LoadCaption = "Load a copy";

// The notice: across the screen under the top bar and the copy buttons, above the scene's own
// overlay and the settings menu, under the consent form and ads.
inline constexpr Vec3 NoticePosition{540, 1470, 0};
inline constexpr Vec2 NoticeSize{1000, 170};
inline constexpr Vec2 NoticeTextSize{940, 150};
inline constexpr float NoticeFontSize = 34;
inline constexpr float NoticeRadius = 28;
inline constexpr float NoticeEdge = 5;
inline constexpr Color NoticeFaceColor{0.08f, 0.10f, 0.15f, 0.97f};
inline constexpr Color NoticeNewsColor{0.86f, 0.68f, 0.26f, 1};
inline constexpr Color NoticeProblemColor{0.85f, 0.27f, 0.22f, 1};
inline constexpr int NoticeSortingOrder = 55;

}  // namespace scenes::copy_layout
