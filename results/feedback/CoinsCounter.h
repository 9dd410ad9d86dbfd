#pragma once
// The player's coin purse: the total (saved progress; SavedProgress::StartingCoins on a first start) and the
// coins gained in the level being played. A gain flies the coin images from where it was won to
// the counter and then counts the label up one coin every 0.1 s, starting 1 s after the gain;
// the total is saved when the count ends. The deck screen spends coins through TryGetCoins; the
// win and lose windows take the level's gain once each through GetCurrentLevelReward.
//
// The first counter created registers and loads the total; a copy created while it lives neither
// loads nor shows anything. Every counter marks its object to survive scene changes: the whole
// root above it goes to the persistent scene, so scenes place the counter on a root of its own
// (with its label and coin images).
#include <vector>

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

class CoinsCounter : public platform::Behaviour {
    DECK_BEHAVIOUR(CoinsCounter, platform::Behaviour)
public:
    CoinsCounter() = default;

    static CoinsCounter* Instance();

    // Flies the coin images from `worldPosition` and counts `count` coins in.
    void AddCoins(int count, platform::Vec3 worldPosition);
    // Spends `count` coins when the total covers them; saves and shows the total either way.
    bool TryGetCoins(int count);
    // The coins gained since the last call; resets that count to 0.
    int GetCurrentLevelReward();

    int CurrentCount() const { return _currentCount; }
    int CurrentLevelCount() const { return _currentLevelCount; }

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _countText;
    std::vector<platform::Weak<platform::Node>> _coinsImages;

private:
    platform::Routine SmoothAddingCoins(int count);
    void ShowCount();

    int _currentCount = 0;
    int _currentLevelCount = 0;
};

}  // namespace results
