#include "battle/PlayerSkill.h"

#include "battle/SkillDataSO.h"
#include "platform/Members.h"
#include "platform/ui/ParticleEffect.h"
#include "results/feedback/SkillsShower.h"

namespace battle {

void PlayerSkill::DescribeMembers(platform::Members& members) const {
    members.Field("_skillData", _skillData);
    members.Field("_FX", _FX);
    members.Field("_showDelay", _showDelay);
    members.Field("SkillData", _skillData);
}

void PlayerSkill::ShowActivation() {
    if (auto* shower = results::SkillsShower::Instance(); shower && _skillData)
        shower->ShowDamageHP(_skillData->Name(), GetNode(), _showDelay);
    if (auto* fx = _FX.Get()) fx->Play();
}

}  // namespace battle
