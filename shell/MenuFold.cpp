/*
 * Compares the menu's state with the last one seen on each frame and starts a scale tween only
 * when they differ.
 */
#include "shell/MenuFold.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "shell/SettingsMenu.h"

namespace shell {

void MenuFold::OnCreated() { GetNode().SetLocalScale(0); }

void MenuFold::OnFrame() {
    SettingsMenu* menu = _menu.Get();
    if (!menu || menu->IsOpen() == _isOpen) return;
    // Without this record, later frames would keep restarting the tween.
    _isOpen = menu->IsOpen();
    GetEngine().Tweens().Scale(GetNode(), _isOpen ? 1.0f : 0.0f, menu->_openTime);
}

DECK_MEMBERS(MenuFold,
    DECK_SCENE_FIELD(_menu),
    DECK_FIELD(_isOpen))

}  // namespace shell
