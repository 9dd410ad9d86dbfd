#pragma once
// Builds the battle scene, "GameScene", from the content. The tree, in scene order (which is also
// the drawing order: later is on top):
//
//   Background     the background that the field moves down 100 units per move; Tile, Tile[1]
//                  show the level's picture
//   TopBar         Bar, LevelText ("Level {0}"), LevelProgress (LevelProgressBar: Slider,
//                  FinishCard)
//   Field          PlayerCardMover: every tap on a card bubbles up to it
//     Cards        CardsSequenceMover: the field cards are created here (drawn below the deck,
//                  so that a deck card flying onto a field card is on top of it)
//     Rows         FrontRow, SecondRow, ThirdRow: three anchors each (Slot0..Slot2)
//     DeckTray
//     FallenMarkers  FallenMarker x3, hidden: one grows where a hero fell
//     Deck         GameDeck with its HorizontalLayoutGroup: the player cards are created here
//   DamageShower   the hit displays and the death bursts of this battle
//   Captions       SkillsShower: the rising caption
//   Game           LevelLoader, FinishAction, StartAction
//   UpgradePopup   UpgradeStatsPopup; its own node is a dim backdrop that keeps the field from
//                  being played while a choice is open
//   UpgradeWindow  the choice window, placed above the card: ArmorButton (button:UpgradeArmor),
//                  DamageButton (button:UpgradeDamage), RewardText
//   LoseWindow     LoseWindow: CoinsText, RestartButton (button:RestartLevel)
//   WinWindow      WinWindow: StarPlace x3, Star x3, RewardText, CoinsText, TotalExpText, WinDeck,
//                  NextButton (button:LoadNextLevel)
//   CollectCardPopup  CollectCardPopup: Title, Light, PercentageText, ClaimButton
//                  (button:HidePopup); below the win window's deck row; the card of the track is
//                  made under it when it shows
//   StartWindow    StartWindow with its "Close" animation: tapped away to begin
//   Coins          CoinsCounter on the overlay (only while none lives: it survives scene changes)
//   ExpCounter     ExpCounter on the overlay (its icon and count kept out of sight)
//   Tutorial, Settings  the scene pieces (scenes/ScenePieces.h)
//   LeaveQuestion  "Leave this level?": the settings menu's Menu button asks it while the level
//                  runs; LeaveButton (button:LeaveScene), StayButton (button:StayInScene)
//
// Every window starts hidden at zero scale. The builder runs with the scene not yet live; the
// behaviours come to life when the whole scene is built. The sound ("Persistent/Audio") is no part
// of it: it is made at start-up, before the first scene (scenes/GameServices.h).
//
// The parts are built in scenes/battle/BattleFieldBuilder (Background, TopBar, Field),
// scenes/battle/BattleFeedbackBuilder (DamageShower, Captions, ExpCounter) and
// scenes/battle/BattleWindowsBuilder (the windows); scenes/battle/GameSceneBuilder.cpp keeps their order and
// ties them together.
namespace platform {
class Scene;
}  // namespace platform

namespace scenes {

struct SceneContent;

void BuildGameScene(platform::Scene& scene, const SceneContent& content);

}  // namespace scenes
