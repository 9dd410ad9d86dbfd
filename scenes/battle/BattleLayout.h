#pragma once
// Where everything of the battle screen sits, in world units of the 1080 x 1920 portrait
// reference screen (one unit is one pixel, world (0, 0) the screen's centre, y up) and, for the
// counters on the overlay, in screen pixels (origin bottom-left). Cards are 240 x 330 (see
// PlayerCardLook and FieldCardLook).
//
//     y  905   top bar: coins (left), "Level {0}" (centre), experience (right)
//     y  835   progress bar with the level's finish card at its right end
//     y  620   third row  (scale 0.8)
//     y  300   second row (scale 0.9, turned a little)
//     y  -60   front row, nearest the deck
//     y -600   the deck
#include <array>

#include "platform/Math.h"

namespace scenes::battle_layout {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

inline constexpr Vec2 ScreenSize{1080, 1920};
// Backgrounds, dim backdrops and screen-wide tap areas reach past the top and bottom of the
// tallest phone's screen (the camera shows some 2500 units of height at 9:21).
inline constexpr Vec2 CoverSize{1080, 2700};

// --- Field rows: the anchors of the three rows, slot 0 on the left.
struct RowAnchor {
    Vec3 position;
    float rotationZ;  // degrees
    float scale;
};
inline constexpr std::array<RowAnchor, 3> FrontRow{
    {{{-330, -60, 0}, 0, 1}, {{0, -60, 0}, 0, 1}, {{330, -60, 0}, 0, 1}}};
inline constexpr std::array<RowAnchor, 3> SecondRow{
    {{{-330, 300, 0}, 3, 0.9f}, {{0, 300, 0}, 0, 0.9f}, {{330, 300, 0}, -3, 0.9f}}};
inline constexpr std::array<RowAnchor, 3> ThirdRow{
    {{{-320, 620, 0}, 5, 0.8f}, {{0, 620, 0}, 0, 0.8f}, {{320, 620, 0}, -5, 0.8f}}};

// --- Deck.
inline constexpr Vec3 DeckPosition{0, -600, 0};
inline constexpr Vec2 DeckSize{900, 400};
inline constexpr float DeckSpacing = 40;
// The marker where a hero fell: the size of a resting deck card (0.9), dim.
inline constexpr Vec2 FallenMarkerSize{216, 297};
inline constexpr Color FallenMarkerColor{0.08f, 0.09f, 0.12f, 0.7f};

// --- Background: two tiles that cover the tallest screen, the second above the first, so that
// the field can move the background down 100 units per move for some 25 moves before its top shows.
inline constexpr Vec2 BackgroundTileSize = CoverSize;
inline constexpr Color BackgroundTint{0.42f, 0.46f, 0.52f, 1};
inline constexpr float BackgroundDecorAlpha = 0.12f;

// --- Top bar.
inline constexpr Vec3 TopBarPosition{0, 905, 0};
inline constexpr Vec2 TopBarSize{1080, 110};
inline constexpr Color TopBarColor{0.05f, 0.07f, 0.11f, 0.78f};
inline constexpr Vec3 LevelTextPosition{0, 905, 0};
inline constexpr float LevelFontSize = 56;

// --- Progress bar.
// The bar ends short of the right corner, where the settings menu sits; the line lies between the
// settings row's lower edge (world y 834, scenes/SettingsLayout.h) and the third row's cards.
inline constexpr Vec3 ProgressPosition{-90, 802, 0};
inline constexpr Vec2 ProgressSize{680, 26};
inline constexpr Vec3 FinishCardPosition{300, 802, 0};  // world
inline constexpr Vec2 FinishCardSize{56, 56};
inline constexpr Vec3 StartFlagPosition{-455, 802, 0};  // world

// --- Counters on the overlay (screen pixels, origin bottom-left). The flying images land at
// (-70, 0, 0) of the counter's own node, which is where its icon sits.
inline constexpr Vec3 CoinsCounterPosition{150, 1865, 0};
inline constexpr Vec3 ExpCounterPosition{830, 1865, 0};  // left of the settings menu
inline constexpr Vec3 CounterIconOffset{-70, 0, 0};
inline constexpr Vec2 CounterIconSize{64, 64};
inline constexpr Vec2 CounterTextSize{120, 64};
inline constexpr Vec3 CounterTextOffset{-25 + CounterTextSize.x / 2, 0, 0};  // left-aligned beside the icon
inline constexpr float CounterFontSize = 48;
inline constexpr int CoinImagesCount = 6;
inline constexpr int StarImagesCount = 5;
inline constexpr Vec2 FlyingImageSize{56, 56};

// --- Combat feedback.
inline constexpr float DamageFontSize = 72;
// The damage number's place on its carrier, which the damage display puts 150 below the centre of
// the card that was hit: the number then sits on that card's top right corner.
inline constexpr Vec3 DamageNumberOffset{80, 325, 0};
inline constexpr Color DamageColor{1, 0.25f, 0.2f, 1};
inline constexpr Vec2 BackSplashSize{170, 170};
inline constexpr float CaptionFontSize = 54;
inline constexpr Vec2 CaptionSize{280, 76};
inline constexpr Color CaptionPlateColor{0.06f, 0.07f, 0.1f, 0.92f};
inline constexpr Color CaptionColor{1, 0.86f, 0.3f, 1};

// --- Windows (world units, centred on the screen).
inline constexpr Color BackdropColor{0, 0, 0, 0.55f};
// Opaque: a window panel always lies on its gold edge, and an opaque one draws at fill speed.
inline constexpr Color PanelColor{0.12f, 0.15f, 0.21f, 1};
inline constexpr Color PanelEdgeColor{0.86f, 0.68f, 0.25f, 1};
inline constexpr float PanelEdge = 8;
inline constexpr float PanelRadius = 40;
inline constexpr Color TitleColor{1, 0.86f, 0.3f, 1};
inline constexpr Color TextColor{0.95f, 0.95f, 1, 1};
inline constexpr Color ButtonColor{0.22f, 0.62f, 0.30f, 1};
inline constexpr Color ArmorButtonColor{0.22f, 0.45f, 0.75f, 1};
inline constexpr Color DamageButtonColor{0.78f, 0.30f, 0.22f, 1};
inline constexpr Vec2 ButtonSize{420, 130};
inline constexpr float ButtonFontSize = 54;
inline constexpr float ButtonRadius = 34;

inline constexpr Vec2 StartPanelSize{820, 620};
inline constexpr double StartCloseDuration = 0.3;

inline constexpr Vec2 LosePanelSize{840, 760};
// The notice before a level that can no longer change ends (below the lose window).
inline constexpr Vec2 StalematePanelSize{840, 280};
// Over the back rows, so that the front row it speaks of stays in sight.
inline constexpr Vec3 StalemateNoticePosition{0, 560, 0};
// The leave question, asked by the settings menu's Menu button during a level: Stay (the safe
// answer) on the right, under the thumb, Leave on the left.
inline constexpr Vec2 LeavePanelSize{840, 560};
inline constexpr Vec3 LeaveQuestionPosition{0, 180, 0};
inline constexpr Vec2 LeaveQuestionSize{780, 90};
inline constexpr float LeaveQuestionFontSize = 64;
inline constexpr Vec3 LeaveWarningPosition{0, 45, 0};
inline constexpr Vec2 LeaveWarningSize{780, 130};
inline constexpr float LeaveWarningFontSize = 38;
inline constexpr Vec3 LeaveButtonPosition{-190, -170, 0};
inline constexpr Vec3 StayButtonPosition{190, -170, 0};
inline constexpr Vec2 LeaveButtonSize{340, 130};
inline constexpr Color LeaveButtonColor{0.62f, 0.24f, 0.22f, 1};
// The lose window's two ways on, side by side at its foot: back to the map, or the level again.
inline constexpr Vec2 LoseButtonSize{360, 130};
inline constexpr Vec3 LoseMapButtonPosition{-195, -250, 0};
inline constexpr Vec3 LoseRestartButtonPosition{195, -250, 0};
inline constexpr Color MapButtonColor{0.25f, 0.45f, 0.72f, 1};

inline constexpr Vec2 WinPanelSize{960, 1520};  // tall enough to hide the deck behind it
// Top to bottom: title, stars, rating word, coins and experience, the deck row with the
// experience labels under its cards; below them the Next button, or on every third level the
// collection popup (which the Next button waits for), so that the popup hides none of the rest.
inline constexpr Vec3 WinTitlePosition{0, 690, 0};
inline constexpr std::array<Vec3, 3> StarPlaces{{{-240, 490, 0}, {0, 525, 0}, {240, 490, 0}}};
inline constexpr std::array<float, 3> StarTurns{15, 0, -15};
inline constexpr Vec3 StarsStart{0, 250, 0};  // where the hidden stars wait
inline constexpr Vec2 StarSize{190, 190};
inline constexpr Vec2 StarSlotSize{150, 150};
inline constexpr Vec3 WinRatingPosition{0, 354, 0};
inline constexpr float WinGainsY = 272;  // the coins and the experience
inline constexpr float WinGainsCaptionY = WinGainsY - 50;  // what each of the two counts
inline constexpr Color GainsCaptionColor{0.72f, 0.76f, 0.86f, 1};
// What the small words of the window are drawn at: 12 CSS pixels on a 360-wide phone.
inline constexpr float GainsCaptionFontSize = 36;
inline constexpr Vec3 WinDeckPosition{0, 20, 0};
inline constexpr Vec2 WinDeckSize{900, 300};
inline constexpr float WinDeckSpacing = 24;
// One line 52 under the numbers below the deck's cards (results/WinDeck puts each number 250
// under its card's centre, at y -180 of the window), as the gains' words are under theirs: the
// experience each card had before this win. One line for the row, since a card's width holds the
// number but not the words at a readable size.
inline constexpr Vec3 WinExpBeforePosition{0, -232, 0};
inline constexpr Vec2 WinExpBeforeSize{860, 48};
inline constexpr Vec3 NextButtonPosition{0, -560, 0};

// The choice window is placed 200 above the card by its centre; its panel sits a little higher,
// in the gap between the deck and the front row: it leaves the card it upgrades and the front
// row's numbers (which the choice may depend on) in view, and is narrow enough to stay on screen
// above the deck's outer cards (x +-256).
// Every tap target is at least 126 x 126 (about 48 dp on a phone).
// The panel fills the gap between the deck's cards (top at y -452) and the front row's (bottom at
// y -225) without covering either.
inline constexpr Vec2 UpgradePanelSize{540, 210};
inline constexpr Vec3 UpgradePanelOffset{0, 62, 0};
inline constexpr Vec3 UpgradeTitleOffset{0, 72, 0};     // from the panel's centre
inline constexpr Vec3 UpgradeButtonsOffset{0, -28, 0};  // from the panel's centre
inline constexpr Vec2 UpgradeButtonSize{240, 130};
inline constexpr float UpgradeButtonX = 132;

// The collection popup fills the lower part of the win window, below the deck row's labels. The
// won card appears at the popup's centre; the panel sits a little lower than it, so that the title
// above the card and the Claim button below it each keep a clear gap to the card.
inline constexpr Vec3 CollectPopupPosition{0, -470, 0};
inline constexpr Vec3 CollectPanelOffset{0, -20, 0};
inline constexpr Vec2 CollectPanelSize{860, 540};
inline constexpr Vec2 CollectionCardSize{200, 270};
inline constexpr Vec3 CollectTitlePosition{0, 205, 0};
inline constexpr Vec3 ClaimButtonPosition{0, -212, 0};  // 12 under the card's lower edge
inline constexpr Vec2 ClaimButtonSize{360, 126};
inline constexpr int RaysCount = 4;           // long bars crossing at the card's centre
inline constexpr Vec2 RaySize{40, 440};
inline constexpr float RaysSpeed = 30;        // degrees per second

// Drawing order above the field and the deck (sorting order 0).
inline constexpr int FeedbackSortingOrder = 1;  // damage numbers, hit effects, captions
inline constexpr int WindowSortingOrder = 2;    // start, upgrade, win, lose and collection windows

}  // namespace scenes::battle_layout
