#pragma once
// A piece of the settings menu's panel that folds with it: every frame the behaviour looks
// whether its menu is open and, when that changed, grows its node to full size or squeezes it
// to nothing over the menu's `_openTime`, from wherever the scale is (a second tap during the
// move turns it round). It starts squeezed: folded, the piece is not drawn and takes no taps.
// The menu moves its buttons to their places; this makes them grow on the way.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
}  // namespace platform

namespace shell {

class SettingsMenu;

class MenuFold : public platform::Behaviour {
    DECK_BEHAVIOUR(MenuFold, platform::Behaviour)
public:
    MenuFold() = default;
    explicit MenuFold(SettingsMenu* menu) : _menu(menu) {}

    void OnCreated() override;
    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene: the menu whose opening this piece follows.
    platform::Weak<SettingsMenu> _menu;

private:
    bool _isOpen = false;
};

}  // namespace shell
