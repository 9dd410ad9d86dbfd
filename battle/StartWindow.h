#pragma once
// The window the player taps away to begin the level. A tap on it plays its "Close" animation
// and raises `Clicked`, which the start action passes on.
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Weak.h"

namespace platform {
class Animator;
class Members;
class Node;
}  // namespace platform

namespace battle {

class StartWindow : public platform::Behaviour {
    DECK_BEHAVIOUR(StartWindow, platform::Behaviour)
public:
    StartWindow() = default;

    platform::Event<> Clicked;

    // Plays "Close" and raises Clicked.
    void CloseOnClick();

    void OnCreated() override;
    bool HandlesTaps() const override { return true; }
    void OnTap(platform::Node& hit) override;
    void DescribeMembers(platform::Members& members) const override;

    platform::Animator* GetAnimator() const { return _animator.Get(); }
    // Whether the player has tapped the window away.
    bool IsClosed() const { return _isClosed; }

private:
    platform::Weak<platform::Animator> _animator;  // found on the window's own object
    bool _isClosed = false;
};

}  // namespace battle
