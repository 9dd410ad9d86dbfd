#pragma once
// Where everything of the inventory screen sits, in world units of the 1080 x 1920 portrait
// reference screen (one unit is one pixel, world (0, 0) the screen's centre, y up). Cards are
// 240 x 330 (PlayerCardLook) and are shown at 0.8 in both rows, 192 x 264.
//
//     y  905   top bar: coins (left, on the overlay), the title
//     y  517   details panel (y 199 to 835): portrait, name, level, charges and the button that
//              buys one, experience, the three values and two skill rows with their upgrade
//              buttons
//     y  -10   the deck: three slots; locked ones show a lock and their price button
//     y -210   the remove button, under the selected deck card
//     y -500   the collection: three slots of the page shown, the paging arrows at the sides
//     y -800   map and battle buttons
//
// Every tap target is at least 126 x 126.
#include <array>

#include "platform/Math.h"

namespace scenes::inventory_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

inline constexpr Color BackgroundColor{0.10f, 0.13f, 0.19f, 1};
inline constexpr Color StripeColor{1, 1, 1, 0.035f};

// --- Top bar.
inline constexpr Vec3 TopBarPosition{0, 905, 0};
inline constexpr Vec2 TopBarSize{1080, 110};
inline constexpr Vec3 TitlePosition{60, 905, 0};
inline constexpr float TitleFontSize = 56;

// --- Details panel.
// Its top stays under the settings row (world y 834) with the gold edge.
inline constexpr Vec3 DetailsPosition{0, 507, 0};
inline constexpr Vec2 DetailsSize{1000, 616};
inline constexpr Vec3 PreTitlePosition{0, 560, 0};
inline constexpr float PreTitleFontSize = 46;
inline constexpr Vec3 IconPosition{-370, 707, 0};
inline constexpr Vec2 IconSize{170, 170};
inline constexpr Vec3 NamePosition{30, 777, 0};
inline constexpr float NameFontSize = 56;
inline constexpr Vec3 LevelPosition{30, 707, 0};
inline constexpr float LevelFontSize = 44;
// The skill charges sit beside the level and go away with it (children of the level text).
inline constexpr Vec3 ChargesCaptionOffset{340, 58, 0};
inline constexpr Vec3 ChargesCountOffset{340, 5, 0};
inline constexpr float ChargesCaptionFontSize = 36;
inline constexpr float ChargesCountFontSize = 52;
inline constexpr Vec3 ExpTextPosition{-20, 597, 0};
inline constexpr float ExpFontSize = 36;
// The experience bar sits above its text and goes away with it (a child of the text).
inline constexpr Vec3 ExpBarOffset{0, 46, 0};
inline constexpr Vec2 ExpBarSize{500, 24};
// The button that sells a skill charge for coins, under the charges and right of the experience:
// "+1 ✨" over its price, both lines of 36 (12 CSS pixels on the smallest phone).
inline constexpr Vec3 BuyChargePosition{380, 618, 0};
inline constexpr Vec2 BuyChargeSize{200, 126};
inline constexpr float BuyChargeFontSize = 36;
inline constexpr float StatsY = 527;
inline constexpr std::array<float, 3> StatsX{-320, 0, 320};  // health, armor, damage
inline constexpr Vec2 StatSize{310, 56};
inline constexpr float StatFontSize = 40;

// --- Skill rows, each with its upgrade button at the right.
inline constexpr std::array<float, 2> SkillRowsY{420, 276};
inline constexpr Vec2 SkillRowSize{960, 136};
inline constexpr float SkillIconX = -420;
inline constexpr Vec2 SkillIconSize{88, 88};
inline constexpr Vec3 SkillNameOffset{-190, 22, 0};
inline constexpr Vec3 SkillLevelOffset{-190, -26, 0};
// Left enough that the tutorial's hand beside the upgrade button leaves the chance readable.
inline constexpr Vec3 SkillChanceOffset{100, 0, 0};
inline constexpr float SkillNameFontSize = 36;
inline constexpr float SkillSmallFontSize = 36;
inline constexpr float UpgradeButtonX = 396;
// Pulsing down to 0.9, the button stays a target of at least 126.
inline constexpr Vec2 UpgradeButtonSize{140, 140};
// Charges one upgrade costs.
inline constexpr int ChargesPerUpgrade = 1;

// --- Cards, deck and collection.
inline constexpr float CardScale = 0.8f;
inline constexpr Vec2 SlotSize{240, 330};  // before the slot's scale
inline constexpr float SlotRadius = 28;
inline constexpr Color SlotColor{0, 0, 0, 0.30f};
inline constexpr Vec2 OutlineSize{264, 354};
inline constexpr Color OutlineColor{1, 0.84f, 0.3f, 0.7f};

inline constexpr Vec3 DeckCaptionPosition{0, 156, 0};
inline constexpr float CaptionFontSize = 44;
inline constexpr float DeckY = -10;
inline constexpr std::array<float, 3> DeckX{-300, 0, 300};
// The first deck slot is free; the other two are bought. Levels pay a few coins each (money cards
// of 3 to 20), about 50 by the sixth level and 300 by the thirtieth: the second slot comes early,
// the third after a good stretch of play.
inline constexpr std::array<int, 3> DeckSlotCosts{0, 30, 100};
inline constexpr Vec3 LockOffset{0, 70, 0};  // in the slot, before its scale
inline constexpr Vec2 LockSize{110, 110};
inline constexpr float BuyButtonY = DeckY - 45;
inline constexpr Vec2 BuyButtonSize{200, 130};
inline constexpr Color BuyButtonColor{0.80f, 0.58f, 0.16f, 1};
// "Need 40 more coins": one line just under the slot, while a refused tap is answered.
inline constexpr float MissingCoinsY = DeckY - 172;
inline constexpr Vec2 MissingCoinsSize{350, 50};
inline constexpr float MissingCoinsFontSize = 34;
inline constexpr Vec2 RemoveButtonSize{360, 130};
inline constexpr Color RemoveButtonColor{0.70f, 0.30f, 0.25f, 1};

// Low enough that a tutorial box between the deck row and this caption (world y -154 to -278)
// leaves it clear, high enough to stay above a selected collection card's outline (y -358).
inline constexpr Vec3 CollectionCaptionPosition{0, -318, 0};
inline constexpr float CollectionY = -500;
inline constexpr std::array<float, 3> CollectionX{-290, 0, 290};
inline constexpr int CollectionSlots = 9;
inline constexpr float PagerX = 470;
inline constexpr Vec2 PagerButtonSize{130, 200};
inline constexpr Color PagerButtonColor{0.25f, 0.35f, 0.55f, 1};
inline constexpr Vec3 FullNoticePosition{0, -690, 0};
inline constexpr float FullNoticeFontSize = 40;

// --- Scene buttons.
inline constexpr Vec3 MapButtonPosition{-250, -800, 0};
// The scene buttons pop in as the inventory opens.
inline constexpr float ButtonsScaleInDelay = 0.1f;
inline constexpr float ButtonsScaleInDuration = 0.3f;
inline constexpr Vec3 BattleButtonPosition{250, -800, 0};
inline constexpr Vec2 SceneButtonSize{440, 140};
inline constexpr Color MapButtonColor{0.25f, 0.45f, 0.72f, 1};

}  // namespace scenes::inventory_layout
