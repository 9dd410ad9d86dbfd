#pragma once
// An animator: a set of named states, one of which plays at a time. A state is a small
// animation of the animator's own node, run over a duration in game time by the animator
// itself: a scale to a target, a move by an offset, a fade of the node's alpha (its panel group,
// else its image, else its label) to a target; any of these together, all linear. A scene builder
// may also give a state a step of its own that runs when the state starts. Playing a state that
// does not exist writes one error line naming it and changes nothing.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

struct AnimatorState {
    float duration = 0;              // game seconds; 0 applies the end values at once
    std::optional<Vec3> scaleTo;     // local scale at the end
    std::optional<Vec3> moveBy;      // added to the local position over the duration
    std::optional<float> fadeTo;     // alpha at the end
    std::function<void(Node&)> onStart;  // runs when the state starts, before the first change
};

class Animator : public Behaviour {
    DECK_BEHAVIOUR(Animator, Behaviour)
public:
    Animator() = default;

    void AddState(std::string name, AnimatorState state);
    bool HasState(const std::string& name) const { return _states.count(name) != 0; }

    // Starts the state from wherever the node is now; a state already playing stops.
    void Play(const std::string& state);
    // The state last played, empty before the first.
    const std::string& State() const { return _current; }
    bool IsPlaying() const { return _playing; }

    void OnFrame() override;

    void DescribeMembers(Members& members) const override;

private:
    void Apply(float t);  // t: 0..1 through the playing state
    float ReadAlpha() const;
    void WriteAlpha(float alpha);

    std::map<std::string, AnimatorState> _states;
    std::string _current;
    bool _playing = false;
    double _elapsed = 0;
    Vec3 _startScale;
    Vec3 _startPosition;
    float _startAlpha = 1;
};

}  // namespace platform
