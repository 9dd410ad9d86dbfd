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
    _isActivated = true;
    auto& tweens = GetEngine().Tweens();
    for (auto& node : _objectsForEnable)
        if (platform::Node* n = node.Get()) tweens.Scale(*n, 1, SwapDuration).SetDelay(SwapDelay);
    for (auto& node : _objectsForDisable)
        if (platform::Node* n = node.Get()) tweens.Scale(*n, 0, SwapDuration).SetDelay(SwapDelay);
}

void GameStartScreen::DescribeMembers(platform::Members& members) const {
    members.Field("_objectsForEnable", _objectsForEnable);
    members.Field("_objectsForDisable", _objectsForDisable);
    members.Field("_isActivated", _isActivated);
}

}  // namespace results
