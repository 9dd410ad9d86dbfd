#pragma once
// Where the settings menu sits, in overlay units (reference pixels of the 1080 x 1920 screen,
// origin bottom-left): the menu button in the top bar's right corner, and the panel it opens
// under the top bar: two columns of wide buttons, each an icon and its word at a size a player
// reads on the smallest phone (360 x 640 CSS pixels, three of these units a CSS pixel):
//   Sound on  | Music on
//   Buzz on   | Privacy
//   Consent   | Menu
//   -- a copy of your progress --
//   Save a copy | Load a copy
// Folded, the buttons wait squeezed to nothing at the menu button and the panel with them; they
// grow out of it and fly to their places as the menu opens. Open, the panel takes the taps of
// whatever of the scene it lies on, as a menu does; the top bar (coins, the scene's title) stays
// in view. Every place is relative to the menu's node.
#include <array>

#include "platform/Math.h"

namespace scenes::settings_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// The menu button: 126 across with its edge (the smallest tap target), its top on the screen's.
inline constexpr Vec2 MenuButtonSize{116, 116};
inline constexpr float ButtonRadius = 30;
inline constexpr float Edge = 5;
inline constexpr Vec3 MenuPosition{1004, 1857, 0};
inline constexpr float MenuIconSize = 76;

// A panel button: 470 x 140 with its edge (157 x 47 CSS pixels on the smallest phone, a thumb's
// width), two to a row with 20 between them, 16 between rows.
inline constexpr Vec2 ButtonSize{460, 130};
inline constexpr float ColumnPitch = 490;
inline constexpr float RowPitch = 156;

// The unfolded places (literal numbers, which the browser tests read for their taps): the
// columns centred on the screen (x 540 -/+ 245, the menu at x 1004); the first row under the top
// bar (the menu button's lower edge 63 below its centre, then 20, the panel's margin of 24, half
// a button), the next ones a row's pitch apart. 0 sound, 1 music, 2 vibration, 3 privacy policy,
// 4 restart (the entry screen); the consent button left of the restart.
inline constexpr std::array<Vec3, 5> Points{
    {{-709, -177, 0}, {-219, -177, 0}, {-709, -333, 0}, {-219, -333, 0}, {-219, -489, 0}}};
inline constexpr Vec3 ConsentPoint{-709, -489, 0};
static_assert(Points[1].x - Points[0].x == ColumnPitch && Points[0].y - Points[2].y == RowPitch &&
              Points[2].y - Points[4].y == RowPitch && (Points[0].x + Points[1].x) / 2 == 540 - 1004 &&
              Points[0].y == -63 - 20 - 24 - 70);
// Above the scene's own overlay (coins, counters) and under the notice, the consent form and ads.
inline constexpr int SortingOrder = 50;

// The copy row: a heading that says what the two buttons keep, then "Save a copy" and "Load a
// copy" side by side, 16 between each and the row above.
inline constexpr Vec3 CopyHeadingPosition{-464, -605, 0};
inline constexpr Vec2 CopyHeadingSize{900, 60};
inline constexpr float CopyHeadingFontSize = 38;
inline constexpr const char* CopyHeading = "A copy of your progress";
inline constexpr Color CopyHeadingColor{0.86f, 0.68f, 0.26f, 1};
inline constexpr Vec3 SavePoint{-709, -721, 0};
inline constexpr Vec3 LoadPoint{-219, -721, 0};
static_assert(ConsentPoint.y - 70 - 16 - CopyHeadingSize.y / 2 == CopyHeadingPosition.y &&
              CopyHeadingPosition.y - CopyHeadingSize.y / 2 - 16 - 70 == SavePoint.y);

// The panel behind the buttons: 24 beyond the buttons' edges on every side. Drawn under them.
inline constexpr Vec3 PanelPosition{-464, -449, 0};
inline constexpr Vec2 PanelSize{1008, 732};
static_assert(PanelPosition.y + PanelSize.y / 2 == Points[0].y + 70 + 24 &&
              PanelPosition.y - PanelSize.y / 2 == SavePoint.y - 70 - 24 &&
              PanelSize.x == ColumnPitch + ButtonSize.x + 10 + 48);
inline constexpr float PanelRadius = 36;
inline constexpr Color PanelColor{0.05f, 0.07f, 0.11f, 0.97f};
inline constexpr Color PanelEdgeColor{0.86f, 0.68f, 0.26f, 1};
inline constexpr int PanelSortingOrder = SortingOrder - 1;

// Around the open panel the scene is dimmed, and a tap on the dim folds the menu away. Centred on
// the menu button and twice the tallest screen's size, so it covers every screen from the button.
inline constexpr Vec2 DimSize{2 * 1080 + 40, 2 * 2520 + 40};
inline constexpr float DimAlpha = 0.45f;
inline constexpr int DimSortingOrder = PanelSortingOrder - 1;

// On a button the icon sits at the left, its word left-aligned after it.
inline constexpr float IconSize = 64;
inline constexpr Vec3 IconOffset{-172, 0, 0};
inline constexpr Vec3 CaptionOffset{52, 0, 0};
inline constexpr Vec2 CaptionSize{320, 60};
static_assert(IconOffset.x == -ButtonSize.x / 2 + 58 && CaptionSize.x == ButtonSize.x - 140 &&
              CaptionOffset.x - CaptionSize.x / 2 == IconOffset.x + 64,
              "the icon 58 from the face's left edge, its word 32 after it to 18 before the right edge");
inline constexpr float CaptionFontSize = 44;

inline constexpr Color FaceColor{0.12f, 0.15f, 0.21f, 0.96f};
// A switch that is on has a green face and a white word; one that is off a dark face and a dim
// word, whatever the switch.
inline constexpr Color SwitchOnFaceColor{0.13f, 0.42f, 0.24f, 0.98f};
inline constexpr Color SwitchOffFaceColor{0.10f, 0.11f, 0.14f, 0.96f};
inline constexpr Color SwitchOnWordColor{1, 1, 1, 1};
inline constexpr Color SwitchOffWordColor{0.62f, 0.64f, 0.70f, 1};
inline constexpr Color EdgeColor{0.86f, 0.68f, 0.26f, 1};

inline constexpr const char* MenuPicture = "emoji:⚙️";
inline constexpr const char* SoundOn = "emoji:🔊";
inline constexpr const char* SoundOff = "emoji:🔇";
inline constexpr const char* MusicOn = "emoji:🎶";
inline constexpr const char* MusicOff = "emoji:🎵";
inline constexpr const char* VibroOn = "emoji:📳";
inline constexpr const char* VibroOff = "emoji:📴";
inline constexpr const char* PolicyPicture = "emoji:🔒";
inline constexpr const char* RestartPicture = "emoji:🏠";
inline constexpr const char* ConsentPicture = "emoji:📝";

// A switch's word names it and its state.
inline constexpr const char* SoundOnCaption = "Sound on";
inline constexpr const char* SoundOffCaption = "Sound off";
inline constexpr const char* MusicOnCaption = "Music on";
inline constexpr const char* MusicOffCaption = "Music off";
inline constexpr const char* VibroOnCaption = "Buzz on";
inline constexpr const char* VibroOffCaption = "Buzz off";
inline constexpr const char* ConsentCaption = "Consent";
inline constexpr const char* PolicyCaption = "Privacy";
inline constexpr const char* RestartCaption = "Menu";  // the entry screen, the game's main menu

}  // namespace scenes::settings_layout
