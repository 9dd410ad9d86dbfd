#pragma once
// Where everything of the splash sits, in world units of the 1080 x 1920 portrait reference
// screen (world (0, 0) the screen's centre, y up): the fanned cards and the title in the upper
// half, the loading bar and its caption near the bottom.
#include "platform/Math.h"

namespace scenes::splash_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

inline constexpr Vec2 ScreenSize{1080, 1920};
inline constexpr Color BackgroundColor{0.09f, 0.14f, 0.24f, 1};
inline constexpr Color GlowColor{1, 0.86f, 0.3f, 0.08f};

inline constexpr Vec3 ArtPosition{0, 330, 0};
inline constexpr Vec2 ArtCardSize{250, 340};
inline constexpr float ArtCardSpread = 190;
inline constexpr float ArtCardTurn = 13;
inline constexpr Vec3 TitlePosition{0, -40, 0};
inline constexpr Vec2 TitleSize{980, 170};
inline constexpr float TitleFontSize = 136;
inline constexpr Vec3 TaglinePosition{0, -170, 0};
inline constexpr Vec2 TaglineSize{960, 70};
inline constexpr float TaglineFontSize = 46;

inline constexpr Vec3 BarPosition{0, -640, 0};
inline constexpr Vec2 BarSize{760, 44};
inline constexpr float BarEdge = 6;
inline constexpr Color BarBackColor{0.05f, 0.07f, 0.12f, 1};
inline constexpr Color BarFillColor{0.35f, 0.82f, 0.42f, 1};
inline constexpr Vec3 LoadingPosition{0, -570, 0};
inline constexpr Vec2 LoadingSize{760, 60};
inline constexpr float LoadingFontSize = 40;

}  // namespace scenes::splash_layout
