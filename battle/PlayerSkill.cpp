/*
 * Announces a fired skill with a caption taken from its shared record and with the particle
 * effect.
 */
#include "battle/PlayerSkill.h"

#include "battle/SkillDataSO.h"
#include "feedback/SkillsShower.h"
#include "platform/Members.h"
#include "platform/ui/ParticleEffect.h"

namespace battle {

DECK_MEMBERS(PlayerSkill,
    DECK_SCENE_FIELD(_skillData),
    DECK_FIELD(_FX),
    DECK_FIELD(_showDelay),
    DECK_PROPERTY(SkillData))

void PlayerSkill::ShowActivation() {
    // A missing record or caption display drops only the caption; the effect still plays.
    if (auto* shower = feedback::SkillsShower::Instance(); shower && _skillData)
        shower->ShowDamageHP(_skillData->Name(), GetNode(), _showDelay);
    if (auto* fx = _FX.Get()) fx->Play();
}

}  // namespace battle
