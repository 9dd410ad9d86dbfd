#pragma once
// Builds the settings panel's copy row (shell::CopyButtons: "Save a copy", "Load a copy"), the
// question a load asks before it replaces anything, and the notice that tells the player what
// became of a copy (shell::Notice) (scenes/CopyButtonsLayout.h).
namespace platform {
class Node;
class Scene;
}  // namespace platform

namespace shell {
class SettingsMenu;
}  // namespace shell

namespace scenes {

struct CopyButtonsBuilder {
    // "Copies" under the menu's root: the heading and the two buttons, folded with `menu`, and
    // the scene's root "ReplaceQuestion". Called before the menu button is made, so that the
    // folded buttons lie under it.
    static void AddCopyButtons(platform::Scene& scene, platform::Node& menuRoot, shell::SettingsMenu& menu);
    // "Notice": made once a run (it survives scene changes); nothing while one lives.
    static void AddNotice(platform::Scene& scene);
};

}  // namespace scenes
