#pragma once
// The player's coin purse: the total (saved progress; SavedProgress::StartingCoins on a first start) and the
// coins gained in the level being played. A gain flies the coin images from where it was won to
// the counter and then counts the label up one coin every 0.1 s, starting 1 s after the gain;
// the total is saved when the count ends. The total never counts past the most coins the save
// holds (SavedProgress::MaxCoins), so the label always shows what is saved; the level's gain
// still counts every coin won. The deck screen spends coins through TryGetCoins; the
// win and lose windows take the level's gain once each through GetCurrentLevelReward.
//
// A level's gain includes the coins still being counted: a money card taken on the winning move
// is counted in after the win window has opened. The window takes those coins with the rest, and
// the count then adds them to the total only, never to the next level's gain. A level that starts
// (StartLevel) likewise leaves whatever an earlier level gained behind.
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

namespace feedback {

class CoinsCounter : public platform::Behaviour {
    DECK_BEHAVIOUR(CoinsCounter, platform::Behaviour)
public:
    CoinsCounter() = default;

    static CoinsCounter* Instance();

    // Flies the coin images from `worldPosition` and counts `count` coins in.
    void AddCoins(int count, platform::Vec3 worldPosition);
    // Spends `count` coins when the total covers them; saves and shows the total either way.
    bool TryGetCoins(int count);
    // The coins gained since the last call, counted or still to be counted; resets that gain to 0.
    int GetCurrentLevelReward();
    // A new level starts: its gain starts at 0, and coins of an earlier level that are still
    // being counted go to the total only.
    void StartLevel();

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
    // Coins of running counts that have not been counted in yet.
    int _coinsToCount = 0;
    // Of those, the coins that a level's gain has already taken.
    int _coinsTakenAhead = 0;
};

}  // namespace feedback
