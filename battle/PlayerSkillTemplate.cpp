/*
 * Builds a copy of a skill by adding the component to the given root and filling in the template's
 * values; the skill's record is shared by pointer, not copied.
 */
#include "battle/PlayerSkillTemplate.h"

#include "battle/PlayerSkill.h"
#include "battle/SkillDataSO.h"
#include "platform/Node.h"

namespace battle {

PlayerSkillTemplate::PlayerSkillTemplate(SkillDataSO& skillData, float showDelay,
                                         std::optional<platform::ParticleBurst> effect)
    : platform::Template(skillData.Name(), [this](platform::Node& root) { BuildSkill(root); }),
      _skillData(&skillData),
      _showDelay(showDelay),
      _effect(std::move(effect)) {}

void PlayerSkillTemplate::BuildSkill(platform::Node& root) const {
    auto* skill = root.AddBehaviour<PlayerSkill>();
    skill->_skillData = _skillData;
    skill->_showDelay = _showDelay;
    // Without an effect no child is made and `_FX` stays empty, which ShowActivation accepts.
    if (_effect) skill->_FX = root.CreateChild("FX")->AddBehaviour<platform::ParticleEffect>(*_effect);
}

}  // namespace battle
