#pragma once
// Builds the settings menu's copy buttons (shell::CopyButtons: "Save a copy", "Load a copy") and
// the notice that tells the player what became of a copy (shell::Notice), in the look of the
// settings row (scenes/CopyButtonsLayout.h).
namespace platform {
class Node;
class Scene;
}  // namespace platform

namespace shell {
class SettingsMenu;
}  // namespace shell

namespace scenes {

struct CopyButtonsBuilder {
    // "Copies" under the menu's root: the strip and the two buttons, folded with `menu`. Called
    // before the menu button is made, so that the folded buttons lie under it.
    static void AddCopyButtons(platform::Node& menuRoot, shell::SettingsMenu& menu);
    // "Notice": made once a run (it survives scene changes); nothing while one lives.
    static void AddNotice(platform::Scene& scene);
};

}  // namespace scenes
