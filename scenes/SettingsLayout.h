#pragma once
// Where the settings menu sits, in overlay units (reference pixels of the 1080 x 1920 screen,
// origin bottom-left): the menu button in the top bar's right corner, and the row of six
// buttons it folds out along the top bar, leftwards from the menu button, on a dark strip that
// covers the scene's title (and the coin counter) while the row is out. So the open row lies on
// no control of any scene: what lies under the bar (the map's scroll
// buttons, the battle's progress line and cards, the inventory's details, the entry screen's
// picture) stays below the buttons' lower edge (overlay y 1794, world y 834). Folded, the six
// wait under the menu button, which is drawn over them.
#include <array>

#include "platform/Math.h"

namespace scenes::settings_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// A button is 126 across with its edge (the smallest tap target), its top on the screen's. All six
// are rounded squares: a caption readable at a glance (26 px and more) gets the face's whole width,
// and the folded five hide exactly under the menu button.
inline constexpr Vec2 ButtonSize{116, 116};
inline constexpr float ButtonRadius = 30;
inline constexpr float Edge = 5;
inline constexpr Vec3 MenuPosition{1004, 1857, 0};
// 12 between neighbours' edges; the farthest button's left edge (and the strip's) stays on the
// screen (overlay x 113).
inline constexpr float Spacing = 138;
// The unfolded places, relative to the menu: 0 sound, 1 music, 2 vibration, 3 privacy policy,
// 4 restart (the entry screen); the consent button beside the privacy policy, so the restart
// goes farthest. Open, the row covers the coin counter; folded, the counter is in view again.
inline constexpr std::array<Vec3, 5> Points{
    {{-Spacing, 0, 0}, {-2 * Spacing, 0, 0}, {-3 * Spacing, 0, 0}, {-4 * Spacing, 0, 0}, {-6 * Spacing, 0, 0}}};
inline constexpr Vec3 ConsentPoint{-5 * Spacing, 0, 0};
// Above the scene's own overlay (coins, counters) and under the consent form and ads.
inline constexpr int SortingOrder = 50;

// The strip behind the open row stretches from the restart button (the one that goes farthest)
// to the menu's place and this far beyond each (half a button), so that folded it is no wider
// than the menu button and hides under it. Drawn under the buttons.
inline constexpr float StripMargin = 63;
inline constexpr float StripHeight = 126;
inline constexpr Color StripColor{0.05f, 0.07f, 0.11f, 1};
inline constexpr int StripSortingOrder = SortingOrder - 1;

// The icon and, under it, a word that says what the button does.
inline constexpr float IconSize = 52;
inline constexpr Vec3 IconOffset{0, 20, 0};
inline constexpr Vec3 CaptionOffset{0, -32, 0};
// A little wider than the face: the width counts the letters' outline, which may reach onto the
// gold edge, and "Privacy" and "Vibrate" then keep the full size instead of shrinking to fit.
inline constexpr Vec2 CaptionSize{120, 32};
inline constexpr float CaptionFontSize = 26;
inline constexpr float MenuIconSize = 76;  // the menu button's gear stands alone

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
