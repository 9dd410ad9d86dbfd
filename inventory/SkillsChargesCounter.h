#pragma once
// The skill charges of the selected character ("TotalSkillCharges_" + name, 0 at first): a
// character earns them by levelling up and spends them here on skill upgrades. The counter shows
// the unspent count and keeps the skill rows' upgrade buttons up and pulsing (1 to 0.9 and back,
// endlessly) while there is at least one charge; with none they shrink away and cannot be
// pressed. Every call stops the buttons' earlier tweens first, so pulses never stack.
//
// Showing buttons for a character with charges also shows the tutorial's extra step 0 (the hint
// at skill upgrades), which stays hidden once it was completed.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Button;
class Members;
class Text;
}  // namespace platform

namespace inventory {

class SkillsChargesCounter : public platform::Behaviour {
    DECK_BEHAVIOUR(SkillsChargesCounter, platform::Behaviour)
public:
    SkillsChargesCounter() = default;

    // Loads and shows the charges of that character.
    void SetCharacterName(const std::string& name);
    // Spends `count` charges when that many are left; saves and shows the count either way.
    // Returns whether they were spent.
    bool TryGetCharges(int count);
    // Adds charges to the shown character (bought with coins); saves and shows the count.
    void AddCharges(int count);
    // Puts the upgrade buttons away (no card selected); the count text stays as it is.
    void HideValues();
    void ShowValues();
    void CheckButtons();

    int CurrentCount() const { return _currentCount; }

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _countText;
    std::vector<platform::Weak<platform::Button>> _upgradeButtons;

private:
    void PutButtonsAway();

    int _currentCount = 0;
    std::string _currentCharacterName;
};

}  // namespace inventory
