#pragma once
// The hook points for level analytics: three level operations that accept their arguments and
// record nothing (no analytics service is wired in; nothing of the game calls them yet). The first
// instance created is the registered one for the whole run: it is made at start-up among the
// services and survives every scene change.
#include <string>

#include "platform/Behaviour.h"

namespace platform {
class Members;
}  // namespace platform

namespace shell {

class GAInstance : public platform::Behaviour {
    DECK_BEHAVIOUR(GAInstance, platform::Behaviour)
public:
    GAInstance() = default;

    // The registered instance, or nullptr.
    static GAInstance* Instance();

    void LevelStartedEvent(int currentLevel, int totalLevel);
    void LevelCompleteEvent(int currentLevel, float sessionCountSec);
    void LevelFailEvent(int currentLevel, float sessionCountSec, const std::string& reason);

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;
};

}  // namespace shell
