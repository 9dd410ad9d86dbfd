#pragma once
// Where everything of the consent form sits, in pixels of the 1080 x 1920 reference screen
// around its centre (y up). The form covers the whole screen (platform/ui/OverlayPanel); the card
// stays in the middle of any screen, the dim around it grows with the screen.
//
//     y  410  the shield            (on the card, around its centre)
//     y  240  the question (three lines)
//     y   40  the three purposes
//     y -100  the note
//     y -240  "Consent"
//     y -390  "Do not consent"
//     top right corner: the close button
#include "platform/Math.h"

namespace platform::consent_layout {

inline constexpr Color Dim{0, 0, 0, 0.62f};
inline constexpr Color CardColor{0.97f, 0.97f, 0.98f, 1};
inline constexpr Color Ink{0.13f, 0.15f, 0.2f, 1};
inline constexpr Color MutedInk{0.33f, 0.36f, 0.42f, 1};
inline constexpr Color AcceptColor{0.1f, 0.42f, 0.85f, 1};
inline constexpr Color DeclineColor{0.86f, 0.88f, 0.92f, 1};
inline constexpr Color White{1, 1, 1, 1};

// The card, at the screen's centre.
inline constexpr Vec2 CardPosition{0, -20};
inline constexpr Vec2 CardSize{920, 1060};
inline constexpr float CardRadius = 44;

// On the card.
inline constexpr Vec2 IconPosition{0, 410};
inline constexpr Vec2 IconSize{120, 120};
inline constexpr Vec2 TitlePosition{0, 240};
inline constexpr Vec2 TitleSize{800, 170};
inline constexpr Vec2 PurposesPosition{0, 40};
inline constexpr Vec2 PurposesSize{760, 170};
inline constexpr Vec2 NotePosition{0, -100};
inline constexpr Vec2 NoteSize{800, 90};
inline constexpr float NoteFontSize = 36;  // 12 CSS pixels on a 360-wide phone
inline constexpr Vec2 ChoiceSize{760, 116};
inline constexpr Vec2 ConsentPosition{0, -240};
inline constexpr Vec2 DoNotConsentPosition{0, -390};
inline constexpr float ChoiceFontSize = 46;
// 126 x 126 at least, like every tap target of the game.
inline constexpr Vec2 CloseSize{126, 126};
inline constexpr Vec2 ClosePosition{CardSize.x / 2 - 88, CardSize.y / 2 - 88};

}  // namespace platform::consent_layout
