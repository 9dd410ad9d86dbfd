#pragma once
// Builds the entry screen, "EntryScene". The tree, in scene order (later is drawn on top):
//
//   Audio        AudioManager (only while none lives)
//   Background   BackgroundChanger: Back (the picture it cycles), faint card shapes
//   Entry        EntryPoint, GameStartScreen (swaps Title for Menu on the first press)
//     Title      Art (three cards), TitleText ("Deck Heroes"), Tagline, PressText
//     Menu       at zero scale until the first press: Art, TitleText, PanelEdge, Panel,
//                PlayButton (button:LoadMapScene), LinkButton x 2 (button:OpenLing, addresses
//                from content/data/links.json), BackgroundButton (button:ChangeBackground)
namespace platform {
class Scene;
}  // namespace platform

namespace scenes {

struct SceneContent;

void BuildEntryScene(platform::Scene& scene, const SceneContent& content);

}  // namespace scenes
