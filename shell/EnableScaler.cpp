/*
 * Starts a pop-in tween on the node whenever the component is enabled.
 */
#include "shell/EnableScaler.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"

namespace shell {

void EnableScaler::OnEnabled() {
    platform::Node& node = GetNode();
    // This is the tween's end value, so it is read before the tween starts from zero.
    const platform::Vec3 scale = node.LocalScale();
    GetEngine().Tweens().Scale(node, scale, _duration).From(platform::Vec3::Uniform(0)).SetDelay(_delay);
}

DECK_MEMBERS(EnableScaler,
    DECK_FIELD(_delay),
    DECK_FIELD(_duration))

}  // namespace shell
