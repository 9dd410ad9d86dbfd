#pragma once
// One skill row of the details panel: the skill's icon, name, "Level {0}" and "Chance {0}%"
// (start chance + chance step x level). The row's upgrade button raises the skill one level and
// saves it; the charges it costs are taken by the SkillsChargesCounter that the same button runs
// first. Each row clears itself when enabled, so the panel opens empty.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Text;
}  // namespace platform

namespace battle {
class PlayerSkill;
}  // namespace battle

namespace inventory {

class InventorySkillShower : public platform::Behaviour {
    DECK_BEHAVIOUR(InventorySkillShower, platform::Behaviour)
public:
    InventorySkillShower() = default;

    void ShowSkill(battle::PlayerSkill* playerSkill);
    // The upgrade: one level more for the shown skill, saved at once.
    void AddLevel();
    void ClearFields();

    void OnEnabled() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _skillNameText;
    platform::Weak<platform::Text> _skillLevelText;
    platform::Weak<platform::Text> _skillChanceText;
    platform::Weak<platform::Image> _skillIcon;

    platform::Weak<battle::PlayerSkill> _currentSkill;

private:
    void WriteLevelAndChance();
};

}  // namespace inventory
