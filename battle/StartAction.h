#pragma once
// Passes the tap that closes the start window on to the objects that act at the start of the
// level: each object of `_startableObjects` that carries an IStartable behaviour, in list order.
#include <vector>

#include "battle/FinishType.h"
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
}  // namespace platform

namespace battle {

class StartWindow;

class StartAction : public platform::Behaviour {
    DECK_BEHAVIOUR(StartAction, platform::Behaviour)
public:
    StartAction() = default;

    // Calls StartGameAction on the startable objects.
    void Activate();

    void OnEnabled() override;
    void OnDisabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<StartWindow> _startWindow;
    std::vector<platform::Weak<platform::Node>> _startableObjects;
};

}  // namespace battle
