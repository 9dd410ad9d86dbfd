#pragma once
// A stand-in for a scene of the build list that is not built yet (the splash, the inventory): a
// title saying what it stands for ("Deck Heroes", "Your heroes") and a button that leads on: the
// splash's to the entry screen ("LoadEntryScene"), the inventory's into a battle
// ("LoadGameScene"), so that a map tap with an empty deck, which leads to the inventory, can go
// on into the level.
//
// Until the inventory exists, its button also gives a new player their deck: when every saved
// deck slot is empty it saves the starter characters into the first slots (all three slots are
// written, empty ones as ""), and logs "Deck was empty: the starters join it". Without it a
// fresh install would meet a battle with no card to play.
//
//   NAME/Placeholder    Panel, Picture, Title, PlayButton (button:LoadEntryScene on the splash,
//                       button:LoadGameScene on the inventory)
namespace platform {
class Scene;
}  // namespace platform

namespace content {

struct SceneContent;

// Builds the stand-in for the scene's own name.
void BuildPlaceholderScene(platform::Scene& scene, const SceneContent& content);

}  // namespace content
