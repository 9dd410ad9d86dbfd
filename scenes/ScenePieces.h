#pragma once
// The pieces that any scene adds in one line. Each makes a root of its own in the scene.
//
// A later piece (the settings menu) joins the same way: one static function
// here that builds its root, and one line in the builder of each scene that shows it, at the place
// in that builder's order where it should draw. What every scene needs whether it shows it or not
// (sound) is no piece: it is a service, made once at start-up (scenes/GameServices.h).
//
// The coin counter survives scene changes: the first scene that adds one keeps it for every later
// scene, so it adds nothing while a living one exists (a copy would register nothing and only
// pile up among the surviving objects).
#include "content/TutorialTargets.h"

namespace platform {
class Scene;
}  // namespace platform

namespace content {
struct TutorialContent;
}  // namespace content

namespace scenes {

struct SceneContent;

struct ScenePieces {
    // "Camera": fits the main camera to the screen's proportions (shell::CameraOrtoFix). Every
    // scene adds it first.
    static void AddCameraFit(platform::Scene& scene);
    // "Settings": the SettingsMenu on the overlay, top right (scenes/SettingsLayout.h): the menu
    // button (button:SwitchSettingsMenu) over the six buttons it folds out along the top bar
    // (button:SwitchSound, SwitchMusic, SwitchVibro, ShowPolicy, AskConsent, RestartLevel; each
    // with a word under its icon, the switches' saying "on" or "off" on a face of that state's
    // colour, shell::SwitchLook), their places and the strip behind the open row; under the
    // row's right end the copy buttons "Save a copy" and "Load a copy" (button:SaveCopy,
    // LoadCopy; scenes/CopyButtonsBuilder.h), and the run's notice once; the scene's
    // SettingsInfo, which reads and rewrites "Settings.txt" as the scene starts. Its start-up
    // starts the music (or keeps it off).
    static void AddSettingsMenu(platform::Scene& scene, const SceneContent& content);
    // "Coins": the CoinsCounter on the overlay, top left: its icon, count and flying coins. The
    // counter survives scene changes; in a later scene this shows it again.
    static void AddCoinsCounter(platform::Scene& scene);
    // Hides the surviving coin counter, if there is one, until a scene adds it again: called
    // before every scene is built, so the splash and the entry screen show no purse.
    static void HideCoinsCounter();
    // "Tutorial": the scene's Tutorial with a panel for every step and extra step of the tutorial
    // file (the ones this scene shows hold their sentence, confirm button and pointing hand), and
    // the dimming frame. `targets` finds each thing of the scene a hint can point at (every name
    // of the scene in content/TutorialTargets.h). Called last by the builder, once every target
    // exists; the piece puts its root first in scene order and draws above the scene by its
    // sorting order (under the battle's windows). Nothing when the content has no
    // steps (content sets made by tests).
    static void AddTutorial(platform::Scene& scene, const content::TutorialContent& tutorial, const content::TutorialTargets& targets);
};

}  // namespace scenes
