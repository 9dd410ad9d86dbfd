/*
 * Turns a tap into a closing animation and a `Clicked` event.
 */
#include "battle/StartWindow.h"

#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/Animator.h"

namespace battle {

void StartWindow::OnCreated() { _animator = GetNode().GetBehaviour<platform::Animator>(); }

void StartWindow::CloseOnClick() {
    // The animator is optional; `Clicked` is raised either way, without waiting for the animation.
    if (_animator) _animator->Play("Close");
    Clicked.Raise();
}

void StartWindow::OnTap(platform::Node& /*hit*/) { CloseOnClick(); }

DECK_MEMBERS(StartWindow, DECK_SCENE_FIELD(_animator))

}  // namespace battle
