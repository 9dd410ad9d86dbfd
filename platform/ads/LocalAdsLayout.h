#pragma once
// Where the local ads service draws what covers the screen (a full-screen ad, an advertiser's
// page, the ad inspector), in pixels of the 1080 x 1920 reference screen around its centre
// (y up). Each is an overlay panel (platform/ui/OverlayPanel) over the whole screen: the top
// bar keeps its distance from the top edge, the footer from the bottom edge, and the ad's body
// grows with the screen between them, its content in its middle.
//
//     y  870  top bar: the ad's mark, the countdown, the close button   (from the top edge)
//     y    0  the body, 1460 high on the reference screen               (stretched)
//     y -870  the footer                                                (from the bottom edge)
#include "platform/Math.h"

namespace platform::ads_layout {

// Opaque: nothing of the game shows through an ad.
inline constexpr Color CoverColor{0.04f, 0.05f, 0.09f, 1};
inline constexpr Color CardColor{0.16f, 0.2f, 0.34f, 1};
inline constexpr Color GlowColor{0.36f, 0.42f, 0.66f, 1};
inline constexpr Color Gold{1, 0.82f, 0.3f, 1};
inline constexpr Color PlayColor{0.2f, 0.66f, 0.34f, 1};
inline constexpr Color CloseColor{0.28f, 0.3f, 0.36f, 1};
inline constexpr Color Muted{0.75f, 0.78f, 0.86f, 1};
inline constexpr Color White{1, 1, 1, 1};

// --- The top bar, kept at the top edge.
inline constexpr Vec2 BadgePosition{-250, 870};
inline constexpr Vec2 BadgeSize{520, 80};
inline constexpr Vec2 CountdownPosition{150, 870};
inline constexpr Vec2 CountdownSize{420, 80};
// 126 x 126 at least, like every tap target of the game.
inline constexpr Vec2 ClosePosition{450, 870};
inline constexpr Vec2 CloseSize{126, 126};

// --- The body: the house ad (or the advertiser's page), stretched with the screen.
inline constexpr Vec2 BodySize{940, 1460};
inline constexpr float BodyRadius = 48;
// On the body, around its centre.
inline constexpr Vec2 GlowPosition{0, 300};
inline constexpr float GlowDiameter = 620;
inline constexpr Vec2 HeroPosition{0, 300};
inline constexpr float HeroSize = 480;
inline constexpr float PageHeroSize = 420;
inline constexpr Vec2 TitlePosition{0, -110};
inline constexpr Vec2 TitleSize{860, 130};
inline constexpr float TitleFontSize = 104;
inline constexpr float PageTitleFontSize = 96;
inline constexpr Vec2 TaglinePosition{0, -250};
inline constexpr Vec2 TaglineSize{780, 140};
inline constexpr Vec2 PlayPosition{0, -520};
inline constexpr Vec2 PlaySize{620, 150};

// --- The footer, kept at the bottom edge.
inline constexpr Vec2 FooterPosition{0, -870};
inline constexpr Vec2 FooterSize{900, 70};

// --- The ad inspector: its title, close button and list kept at the top edge.
inline constexpr Vec2 InspectorTitlePosition{-120, 840};
inline constexpr Vec2 InspectorTitleSize{760, 100};
inline constexpr Vec2 InspectorClosePosition{450, 840};
inline constexpr Vec2 FormatsPosition{0, 200};
inline constexpr Vec2 FormatsSize{940, 1100};
inline constexpr Vec2 LinesPosition{0, 200};
inline constexpr Vec2 LinesSize{860, 600};

}  // namespace platform::ads_layout
