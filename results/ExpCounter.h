#pragma once
// The experience counter of a battle: the twin of the coin counter for experience, with the same
// flying images and one-by-one counting, but nothing persisted. At a win it shows its count as
// "x{0}". No part of the game adds experience to it, so it shows 0 for the whole level.
// Each battle scene has its own; it is not marked to survive scene changes.
#include <vector>

#include "battle/FinishType.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class Text;
}  // namespace platform

namespace results {

class ExpCounter : public platform::Behaviour, public battle::IFinishable {
    DECK_BEHAVIOUR(ExpCounter, platform::Behaviour)
public:
    ExpCounter() = default;

    static ExpCounter* Instance();

    // Flies the star images from `worldPosition` and counts `count` in.
    void AddExpirience(int count, platform::Vec3 worldPosition);
    int CurrentCount() const { return _currentCount; }

    void StartActionOnWin() override;
    void StartActionOnLose() override {}

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _countText;
    platform::Weak<platform::Text> _winText;
    std::vector<platform::Weak<platform::Node>> _starsImages;

private:
    platform::Routine SmoothAddingStars(int count);

    int _currentCount = 0;
};

}  // namespace results
