#pragma once
// The deck row of the win window: copies of the saved deck's cards grow in one after another,
// then each card gets this win's experience (2 x the level shown to the player) through the
// persisted path, a label with the progress it had before the win ("{0}/{1}") and, when the win
// levels it up, the level-up marker. The row is pulled straight after every frame's updates.
// Cards that died in the level are shown too and earn the full experience.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class HorizontalLayoutGroup;
class Members;
class Template;
class Text;
}  // namespace platform

namespace battle {
class AllCardsSO;
class PlayerCard;
}  // namespace battle

namespace results {

class WinDeck : public platform::Behaviour {
    DECK_BEHAVIOUR(WinDeck, platform::Behaviour)
public:
    WinDeck() = default;

    // Creates the saved deck's cards and shows their stats once they have grown.
    void LoadCards();
    // Gives every card its experience, with its label and, on a level-up, the marker.
    void ShowStats();

    int Experience() const { return _experience; }
    const std::vector<platform::Weak<battle::PlayerCard>>& Cards() const { return _cards; }

    void OnAfterFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    const battle::AllCardsSO* _allCardsSO = nullptr;
    platform::Weak<platform::HorizontalLayoutGroup> _horizLayoutGroup;
    platform::Weak<platform::Text> _totalExpText;
    // A template whose root carries a Text: the per-card experience label.
    const platform::Template* _expTextPrefab = nullptr;
    // The level-up marker.
    const platform::Template* _levelUpPrefab = nullptr;

private:
    std::vector<platform::Weak<battle::PlayerCard>> _cards;
    int _experience = 0;
};

}  // namespace results
