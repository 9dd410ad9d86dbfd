#pragma once
// The copy buttons' pictures and words (they stand in the settings panel's last row,
// scenes/SettingsLayout.h), the question a load asks, and the notice, in overlay units
// (reference pixels of the 1080 x 1920 screen, origin bottom-left).
#include "platform/Math.h"

namespace scenes::copy_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

inline constexpr const char* SavePicture = "emoji:💾";
inline constexpr const char* LoadPicture = "emoji:📂";
inline constexpr const char* SaveCaption = "Save a copy";
inline constexpr const char* LoadCaption = "Load a copy";

// The question before a copy replaces the progress: a window in the screen's upper half, kept
// from the top edge as the panel is, over a dim that takes every tap on the screen (tall enough
// for a 9:21 phone wherever the anchor moves it). Above the settings menu and the notice, under
// the consent form and ads.
inline constexpr Vec3 QuestionPosition{540, 1100, 0};
inline constexpr Vec2 QuestionPanelSize{900, 620};
inline constexpr Vec2 QuestionDimSize{1080, 6000};
inline constexpr int QuestionSortingOrder = 60;
inline constexpr const char* QuestionPicture = "emoji:📂";
inline constexpr Vec3 QuestionIconOffset{0, 215, 0};
inline constexpr Vec2 QuestionIconSize{96, 96};
inline constexpr const char* QuestionText = "Replace your progress?";
inline constexpr Vec3 QuestionTextOffset{0, 110, 0};
inline constexpr Vec2 QuestionTextSize{840, 80};
inline constexpr float QuestionFontSize = 60;
inline constexpr const char* QuestionWarning = "The copy's heroes, coins and levels take the place of yours.";
inline constexpr Vec3 QuestionWarningOffset{0, -5, 0};
inline constexpr Vec2 QuestionWarningSize{800, 110};
inline constexpr float QuestionWarningFontSize = 38;
inline constexpr Vec3 ReplacePosition{-200, -210, 0};
inline constexpr Vec3 CancelPosition{200, -210, 0};
inline constexpr Vec2 AnswerButtonSize{360, 130};
inline constexpr Color ReplaceColor{0.62f, 0.24f, 0.22f, 1};
inline constexpr const char* ReplaceCaption = "Replace";
inline constexpr const char* CancelCaption = "Cancel";

// The notice: across the screen under the settings panel, so that it never hides a button of
// the open menu; above the scene's own overlay and the settings menu, under the question, the
// consent form and ads.
inline constexpr Vec3 NoticePosition{540, 920, 0};
inline constexpr Vec2 NoticeSize{1000, 170};
inline constexpr Vec2 NoticeTextSize{940, 150};
inline constexpr float NoticeFontSize = 38;
inline constexpr float NoticeRadius = 28;
inline constexpr float NoticeEdge = 5;
inline constexpr Color NoticeFaceColor{0.08f, 0.10f, 0.15f, 0.97f};
inline constexpr Color NoticeNewsColor{0.86f, 0.68f, 0.26f, 1};
inline constexpr Color NoticeProblemColor{0.85f, 0.27f, 0.22f, 1};
inline constexpr int NoticeSortingOrder = 55;

}  // namespace scenes::copy_layout
