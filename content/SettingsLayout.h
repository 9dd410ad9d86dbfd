#pragma once
// Where the settings menu sits, in overlay units (reference pixels of the 1080 x 1920 screen,
// origin bottom-left): the menu button in the top bar's right corner, and the row of five
// buttons it folds out just below the bar, leftwards from under the menu button. Folded, the five
// wait under the menu button, which is drawn over them.
#include <array>

#include "platform/Math.h"

namespace content::settings_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

inline constexpr Vec3 MenuPosition{1004, 1848, 0};
inline constexpr Vec2 ButtonSize{122, 122};
inline constexpr float IconSize = 76;
// The unfolded places, relative to the menu: 0 sound, 1 music, 2 vibration, 3 privacy policy,
// 4 restart.
inline constexpr std::array<Vec3, 5> Points{{
    {0, -150, 0}, {-144, -150, 0}, {-288, -150, 0}, {-432, -150, 0}, {-576, -150, 0}}};
// Above the scene's own overlay (coins, counters) and under the consent form and ads.
inline constexpr int SortingOrder = 50;

inline constexpr Color FaceColor{0.12f, 0.15f, 0.21f, 0.96f};
inline constexpr Color EdgeColor{0.86f, 0.68f, 0.26f, 1};
inline constexpr float Edge = 5;

inline constexpr const char* MenuPicture = "emoji:⚙️";
inline constexpr const char* SoundOn = "emoji:🔊";
inline constexpr const char* SoundOff = "emoji:🔇";
inline constexpr const char* MusicOn = "emoji:🎵";
inline constexpr const char* MusicOff = "emoji:🔕";
inline constexpr const char* VibroOn = "emoji:📳";
inline constexpr const char* VibroOff = "emoji:📴";
inline constexpr const char* PolicyPicture = "emoji:🔒";
inline constexpr const char* RestartPicture = "emoji:🏠";

}  // namespace content::settings_layout
