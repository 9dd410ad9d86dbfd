#pragma once
// The settings menu's copy buttons: "Save a copy" (the operation SaveCopy) keeps a copy of the
// whole progress in the player's file, "Load a copy" (LoadCopy) brings one back and, when it is
// good, replaces the progress with it (shell/ProgressCopies.h; the file is the engine's
// platform::KeptFile). Both play "Click".
//
// They hang under the menu's row, on a strip of their own, and fold with it: every frame the
// behaviour looks whether its menu is open and, when that changed, grows its node out of the menu
// button or shrinks it back over the menu's `_openTime` (folded, it is squeezed to nothing and
// takes no taps). Open, the strip takes the taps of what lies under it.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
}  // namespace platform

namespace shell {

class SettingsMenu;

class CopyButtons : public platform::Behaviour {
    DECK_BEHAVIOUR(CopyButtons, platform::Behaviour)
public:
    void OnCreated() override;
    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    void SaveCopy();
    void LoadCopy();

    // Set in the scene: the menu whose row the buttons fold with.
    platform::Weak<SettingsMenu> _menu;

private:
    bool _isOpen = false;
};

}  // namespace shell
