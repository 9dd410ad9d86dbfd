/*
 * Polls the pointer until the first press, then starts a delayed scale tween for each object still
 * alive in the two lists.
 */
#include "results/GameStartScreen.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"

namespace results {

void GameStartScreen::OnFrame() {
    if (!_isActivated && GetEngine().GetInput().PointerPressedThisFrame()) Activate();
}

void GameStartScreen::Activate() {
    // Nothing sets this back, so OnFrame stops asking for input and the swap cannot start twice.
    _isActivated = true;
    auto& tweens = GetEngine().Tweens();
    for (auto& node : _objectsForEnable)
        if (platform::Node* n = node.Get()) tweens.Scale(*n, 1, SwapDuration).SetDelay(SwapDelay);
    for (auto& node : _objectsForDisable)
        if (platform::Node* n = node.Get()) tweens.Scale(*n, 0, SwapDuration).SetDelay(SwapDelay);
}

DECK_MEMBERS(GameStartScreen,
    DECK_SCENE_FIELD(_objectsForEnable),
    DECK_SCENE_FIELD(_objectsForDisable),
    DECK_FIELD(_isActivated))

}  // namespace results
