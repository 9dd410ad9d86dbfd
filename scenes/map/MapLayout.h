#pragma once
// Where everything of the level map sits, in world units of the 1080 x 1920 portrait reference
// screen (one unit is one pixel, world (0, 0) the screen's centre, y up).
//
//     y  900   top bar: coins (left), "World map"
//     y -640   point 0, the first level; the path climbs 92 a point, zigzagging sideways
//     y -855   bottom bar: "Heroes" (the inventory) and "Battle"
//     x  470   the scroll slider between its up and down buttons
//
// About seventeen points fit between the bars: the slider's span ends at the seventeenth point
// from the end, which then stands where point 0 stood, with the last sixteen above it.
#include <array>

#include "platform/Math.h"

namespace scenes::map_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

inline constexpr Vec2 ScreenSize{1080, 1920};
// The background reaches past the top and bottom of the tallest phone's screen.
inline constexpr Vec2 CoverSize{1080, 2700};
inline constexpr Color BackgroundColor{0.13f, 0.24f, 0.18f, 1};
inline constexpr Color DecorColor{0, 0, 0, 0.14f};

// --- The path. Point i stands at y = FirstPointY + i x PointSpacingY and at the x of its place in
// the zigzag (repeated every eight points), so that neighbours' tap targets never overlap.
inline constexpr float FirstPointY = -640;
inline constexpr float PointSpacingY = 92;
inline constexpr std::array<float, 8> PathX{0, 190, 330, 190, 0, -190, -330, -190};
inline constexpr float PathShiftX = -40;  // leaves room for the slider on the right
// Points of the authored map, whatever the progress; the map grows with the saved level (see
// MapSceneBuilder).
inline constexpr int AuthoredPoints = 30;
inline constexpr int BossEvery = 10;  // levels 10, 20, 30 ...

// The points the map lays out when the saved level (the current point) is `level`: the authored
// map, grown with the player so that there is always a point for the current level and every
// level before it, and about two levels ahead for each one behind. The room ahead keeps the
// current point in view when the slider takes the map over after the opening scroll: the slider
// keeps its share of the whole path, but drives the map over the shorter span that ends
// seventeen points from the end, so the current point lands at 16 / (count - 1) of its height.
constexpr int PointsFor(int level) {
    int grown = 3 * ((level < 0 ? 0 : level) + 10);
    return grown > AuthoredPoints ? grown : AuthoredPoints;
}
constexpr bool IsBossPoint(int index) { return (index + 1) % BossEvery == 0; }
constexpr Vec3 PointPosition(int index) {
    return {PathX[static_cast<std::size_t>(index) % PathX.size()] + PathShiftX,
            FirstPointY + PointSpacingY * static_cast<float>(index), 0};
}

inline constexpr Vec2 PointTapSize{130, 130};
// How many points the tallest screen the background covers shows either side of the point at its
// centre (a point's stars reach above its tap target): the map builds at least these around the
// view (map::MapPath::viewReach).
inline constexpr int ViewReachPoints = static_cast<int>((CoverSize.y / 2 + PointTapSize.y) / PointSpacingY) + 1;
inline constexpr Vec2 PointSize{84, 84};
inline constexpr Vec2 BossPointSize{118, 118};
inline constexpr Color PointColor{0.34f, 0.40f, 0.52f, 1};  // not reached yet
inline constexpr Color BossPointColor{1, 1, 1, 1};
inline constexpr Color BossRingColor{0.55f, 0.12f, 0.12f, 0.85f};
inline constexpr float PointFontSize = 40;
inline constexpr Color PointTextColor{1, 1, 1, 1};
inline constexpr std::array<Vec3, 3> StarPlaces{{{-34, 56, 0}, {0, 62, 0}, {34, 56, 0}}};
inline constexpr Vec2 StarSize{34, 34};
inline constexpr Vec2 BossStarOffset{0, 18};  // a boss's stars sit a little higher
inline constexpr Vec2 PathDotSize{16, 16};
inline constexpr Color PathDotColor{1, 0.95f, 0.8f, 0.35f};

// --- The to-battle marker: a pin above the current point.
inline constexpr Vec3 MarkerPinOffset{0, 105, 0};
inline constexpr Vec2 MarkerPinSize{64, 64};
// The marker breathes: to 1.2 times its size and back, 0.6 s each way.
inline constexpr float MarkerPulseDelay = 0;
inline constexpr float MarkerPulseDuration = 0.6f;
inline constexpr float MarkerPulseCoeff = 1.2f;
// The scene buttons pop in as the map opens.
inline constexpr float ButtonsScaleInDelay = 0.1f;
inline constexpr float ButtonsScaleInDuration = 0.3f;

// --- Bars.
inline constexpr Vec3 TopBarPosition{0, 900, 0};
inline constexpr Vec2 TopBarSize{1080, 120};
inline constexpr Color BarColor{0.05f, 0.07f, 0.11f, 1};
inline constexpr Vec3 TitlePosition{60, 900, 0};
inline constexpr Vec2 TitleSize{520, 80};
inline constexpr float TitleFontSize = 56;
inline constexpr Vec3 BottomBarPosition{0, -855, 0};
inline constexpr Vec2 BottomBarSize{1080, 210};
inline constexpr Vec3 InventoryButtonPosition{-240, -855, 0};
inline constexpr Vec3 BattleButtonPosition{240, -855, 0};
inline constexpr Color InventoryButtonColor{0.22f, 0.45f, 0.75f, 1};

// --- The scroll slider, turned upright (its value grows upwards), and its buttons; each press
// moves the slider by eight points' worth of its span (the map follows it once the opening
// scroll is over).
inline constexpr Vec3 SliderPosition{470, 40, 0};
inline constexpr Vec2 SliderSize{1140, 22};
inline constexpr Vec3 ScrollUpPosition{470, 690, 0};
inline constexpr Vec3 ScrollDownPosition{470, -610, 0};
inline constexpr Vec2 ScrollButtonSize{130, 130};
inline constexpr int ScrollPagePoints = 8;

}  // namespace scenes::map_layout
