#pragma once
// Builds the level map, "MapScene". The tree, in scene order (later is drawn on top):
//
//   Audio        AudioManager (only while none lives)
//   Background   the ground, with faint stones
//   Map          MapShower
//     AllMap     the map's content, scrolled by its anchored y: Trail (the dots between points),
//                Trees, Point x N in path order (MapPoint, button:LoadOnClick; Image, Number,
//                Star x 3), and ToBattle (the marker on the current point: Pin)
//   TopBar       Bar, Title ("World map")
//   Scroll       ScrollUp (button:ScrollMapUp), Slider (upright), ScrollDown (button:ScrollMapDown)
//   Buttons      ScenesChanger: Bar, InventoryButton (button:LoadInventoryScene), BattleButton
//                (button:LoadGameScene, the changer's battle button)
//   Coins        CoinsCounter on the overlay (only while none lives)
//
// Point i is level i (shown as i + 1); every tenth level is a boss point showing the boss of its
// preset. The map's path has a point for the saved level and every level before it, and grows
// ahead of the player (map_layout::PointsFor); of a long path only a window of points around the
// view is built at a time, with the trail and trees beside it (map::MapShower moves it as
// the map scrolls). Points up to the current one accept taps; the levels after it are not reached
// yet, and their points are drawn greyed and ignore taps.
namespace platform {
class Scene;
}  // namespace platform

namespace scenes {

struct SceneContent;

void BuildMapScene(platform::Scene& scene, const SceneContent& content);

}  // namespace scenes
