#pragma once
// The pieces that any scene adds in one line. Each makes a root of its own in the scene.
//
// A later piece (the settings menu, the tutorial slot) joins the same way: one static function
// here that builds its root, and one line in the builder of each scene that shows it, at the place
// in that builder's order where it should draw. What every scene needs whether it shows it or not
// (sound) is no piece: it is a service, made once at start-up (content/GameServices.h).
//
// The coin counter survives scene changes: the first scene that adds one keeps it for every later
// scene, so it adds nothing while a living one exists (a copy would register nothing and only
// pile up among the surviving objects).
namespace platform {
class Scene;
}  // namespace platform

namespace content {

struct SceneContent;

struct ScenePieces {
    // "Settings": the SettingsMenu on the overlay, top right (content/SettingsLayout.h): the menu
    // button (button:SwitchSettingsMenu) over the five buttons it folds out (button:SwitchSound,
    // SwitchMusic, SwitchVibro, ShowPolicy, RestartLevel) and their five places; the scene's
    // SettingsInfo, which reads and rewrites "Settings.txt" as the scene starts. Its start-up
    // starts the music (or keeps it off).
    static void AddSettingsMenu(platform::Scene& scene, const SceneContent& content);
    // "Coins": the CoinsCounter on the overlay, top left: its icon, count and flying coins.
    static void AddCoinsCounter(platform::Scene& scene);
};

}  // namespace content
