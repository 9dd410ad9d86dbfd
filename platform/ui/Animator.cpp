/*
 * Runs one state at a time, interpolating from values captured when it starts. Play records the
 * node's scale, position and alpha, then runs the state's own step; OnFrame adds up the frame
 * times and hands Apply a fraction from 0 to 1. Apply works from the captured values, not from the
 * last frame's result, so rounding does not build up.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"

namespace platform {

void Animator::AddState(std::string name, AnimatorState state) { _states[std::move(name)] = std::move(state); }

void Animator::Play(const std::string& state) {
    auto it = _states.find(state);
    if (it == _states.end()) {
        Log::Error("Animator on '" + GetNode().Path() + "' has no state '" + state + "'");
        return;
    }
    _current = state;
    _playing = true;
    _elapsed = 0;
    Node& node = GetNode();
    _startScale = node.LocalScale();
    _startPosition = node.LocalPosition();
    _startAlpha = ReadAlpha();
    if (it->second.onStart) {
        // The step may destroy this animator or play another state, so the weak reference is
        // tested before any member is read again.
        Weak<Animator> self(this);
        it->second.onStart(node);
        if (!self || _current != state) return;  // the step played another state itself
    }
    // A state without a duration ends here, so OnFrame does not go on to divide by it.
    if (it->second.duration <= 0) {
        Apply(1);
        _playing = false;
    }
}

void Animator::OnFrame() {
    if (!_playing) return;
    auto it = _states.find(_current);
    if (it == _states.end()) {
        _playing = false;
        return;
    }
    _elapsed += GetEngine().GetTime().DeltaTime();
    // The cap makes the last frame land on the end values: 0.6 s into a 0.5 s state gives 1, not
    // 1.2.
    float t = static_cast<float>(std::min(1.0, _elapsed / it->second.duration));
    Apply(t);
    if (t >= 1) _playing = false;
}

void Animator::Apply(float t) {
    const AnimatorState& state = _states.at(_current);
    Node& node = GetNode();
    if (state.scaleTo) node.SetLocalScale(Lerp(_startScale, *state.scaleTo, t));
    if (state.moveBy) node.SetLocalPosition(_startPosition + *state.moveBy * t);
    if (state.fadeTo) WriteAlpha(Lerp(_startAlpha, *state.fadeTo, t));
}

// Looks in the same order as WriteAlpha, so a fade starts from the alpha it will change.
float Animator::ReadAlpha() const {
    Node& node = GetNode();
    if (auto* group = node.GetBehaviour<PanelGroup>()) return group->Alpha();
    if (auto* image = node.GetBehaviour<Image>()) return image->Alpha();
    if (auto* text = node.GetBehaviour<Text>()) return text->Alpha();
    return 1;
}

void Animator::WriteAlpha(float alpha) {
    Node& node = GetNode();
    if (auto* group = node.GetBehaviour<PanelGroup>()) group->SetAlpha(alpha);
    else if (auto* image = node.GetBehaviour<Image>()) image->SetAlpha(alpha);
    else if (auto* text = node.GetBehaviour<Text>()) text->SetAlpha(alpha);
}

// Under the short names of the automation interface.
DECK_MEMBERS(Animator,
    DECK_SHOWN(state, self._current),
    DECK_SHOWN(isPlaying, self._playing))

}  // namespace platform
