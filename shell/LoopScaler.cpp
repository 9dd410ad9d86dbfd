/*
 * Starts one endless yoyo tween on enabling, built from the node's own scale and the three scene
 * fields.
 */
#include "shell/LoopScaler.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"

namespace shell {

void LoopScaler::OnEnabled() {
    platform::Node& node = GetNode();
    // Both ends derive from this reading: scale 2 with `_coeff` 0.5 swings between 1 and 2.
    const platform::Vec3 scale = node.LocalScale();
    GetEngine()
        .Tweens()
        .Scale(node, scale, _duration)
        .From(scale * _coeff)
        .SetDelay(_delay)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

DECK_MEMBERS(LoopScaler,
    DECK_FIELD(_delay),
    DECK_FIELD(_duration),
    DECK_FIELD(_coeff))

}  // namespace shell
