#pragma once
// Builds the battle's playing area: the moving background, the top bar with the level's name and
// progress, and the field (the rows the field cards walk down and the player's deck).
namespace platform {
class Scene;
}  // namespace platform

namespace content {
class GameContent;
}  // namespace content

namespace scenes {

struct BattleParts;

struct BattleFieldBuilder {
    // "Background": two tiles of the level's picture and the stones that show the ground moving.
    static void AddBackground(platform::Scene& scene, BattleParts& parts);
    // "TopBar": the bar, "LevelText" and "LevelProgress" (LevelProgressBar with its slider and the
    // level's finish card).
    static void AddTopBar(platform::Scene& scene, BattleParts& parts);
    // "Field": the PlayerCardMover over "Cards" (CardsSequenceMover), "Rows" (three rows of three
    // anchors), "DeckTray" and "Deck" (GameDeck). Needs the background and the progress bar.
    static void AddField(platform::Scene& scene, const content::GameContent& content, BattleParts& parts);
};

}  // namespace scenes
