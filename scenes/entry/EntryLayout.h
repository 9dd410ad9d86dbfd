#pragma once
// Where everything of the entry screen sits, in world units of the 1080 x 1920 portrait reference
// screen (world (0, 0) the screen's centre, y up). Two groups share the screen: the title, shown
// until the first press, and the menu that grows in its place.
//
//     title group                     menu
//     y  420  the cards' picture       y  545  "Deck Heroes"
//     y  120  "Deck Heroes"            y  150  Play
//     y  -10  the tagline              y -110  the two link buttons
//     y -560  "Tap anywhere to start"  y -780  the background button (bottom right)
#include <array>

#include "platform/Math.h"

namespace scenes::entry_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

inline constexpr Vec2 ScreenSize{1080, 1920};
// Backgrounds reach past the top and bottom of the tallest phone's screen (the camera shows some
// 2500 units of height at 9:21).
inline constexpr Vec2 CoverSize{1080, 2700};
// The backgrounds the background button cycles through, the first shown at start.
inline constexpr std::array<const char*, 3> Backgrounds{"#1E3A5F", "#3E2A4F", "#1F4A3A"};
inline constexpr Color DecorColor{1, 1, 1, 0.06f};

// --- Title group.
inline constexpr Vec3 ArtPosition{0, 420, 0};
inline constexpr Vec2 ArtCardSize{230, 230};
inline constexpr float ArtCardSpread = 170;
inline constexpr float ArtCardTurn = 12;
inline constexpr Vec3 TitlePosition{0, 120, 0};
inline constexpr Vec2 TitleSize{960, 160};
inline constexpr float TitleFontSize = 128;
inline constexpr Vec3 TaglinePosition{0, -10, 0};
inline constexpr Vec2 TaglineSize{960, 70};
inline constexpr float TaglineFontSize = 48;
inline constexpr Vec3 PressPosition{0, -560, 0};
inline constexpr Vec2 PressSize{900, 80};
inline constexpr float PressFontSize = 58;
inline constexpr Color PressColor{0.55f, 0.9f, 0.55f, 1};

// --- Menu.
inline constexpr Vec3 MenuTitlePosition{0, 545, 0};
inline constexpr Vec2 MenuTitleSize{960, 130};
inline constexpr float MenuTitleFontSize = 104;
// Under the settings row (world y 834) when it folds out.
inline constexpr Vec3 MenuArtPosition{0, 712, 0};
inline constexpr float MenuArtScale = 0.55f;
inline constexpr Vec2 MenuArtSize{170, 170};
inline constexpr Vec2 MenuPanelSize{860, 520};
inline constexpr Vec3 MenuPanelPosition{0, 40, 0};
inline constexpr Vec3 PlayPosition{0, 150, 0};
inline constexpr Vec2 PlaySize{620, 170};
inline constexpr std::array<Vec3, 2> LinkPositions{{{-200, -110, 0}, {200, -110, 0}}};
inline constexpr Vec2 LinkSize{380, 130};
inline constexpr Color LinkColor{0.22f, 0.45f, 0.75f, 1};
// The stand-alone privacy-policy and reset buttons, under the panel.
inline constexpr Vec3 PolicyButtonPosition{-200, -340, 0};
inline constexpr Vec3 ResetButtonPosition{200, -340, 0};
inline constexpr Vec2 SmallButtonSize{380, 110};
inline constexpr Color PolicyButtonColor{0.3f, 0.34f, 0.44f, 1};
inline constexpr Color ResetButtonColor{0.62f, 0.24f, 0.22f, 1};
// The reset's question, over the menu's middle: Keep (the safe answer) on the right, under the
// thumb, Erase on the left.
inline constexpr Vec2 ResetConfirmSize{820, 480};
inline constexpr Vec3 ResetQuestionPosition{0, 140, 0};
inline constexpr Vec2 ResetQuestionSize{760, 90};
inline constexpr float ResetQuestionFontSize = 64;
inline constexpr Vec3 ResetWarningPosition{0, 40, 0};
inline constexpr Vec2 ResetWarningSize{760, 60};
inline constexpr float ResetWarningFontSize = 40;
inline constexpr Vec3 EraseButtonPosition{-190, -120, 0};
inline constexpr Vec3 KeepButtonPosition{190, -120, 0};
inline constexpr Vec2 ConfirmButtonSize{340, 130};
inline constexpr double ResetConfirmPopDuration = 0.2;
// "🎨 Colours": the picture alone did not say what it changes.
inline constexpr Vec3 BackgroundButtonPosition{310, -820, 0};
inline constexpr Vec2 BackgroundButtonSize{340, 120};
inline constexpr Color BackgroundButtonColor{0.35f, 0.3f, 0.55f, 1};

}  // namespace scenes::entry_layout
