#pragma once
// The skill component: one skill of a character as carried by a player card. Each entry of a
// character's skills is a PlayerSkillTemplate; every card of that character gets its own copy of
// each, under the card. A copy refers to the skill's shared record and plays its own effect when
// the skill fires.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class ParticleEffect;
}  // namespace platform

namespace battle {

class SkillDataSO;

class PlayerSkill : public platform::Behaviour {
    DECK_BEHAVIOUR(PlayerSkill, platform::Behaviour)
public:
    PlayerSkill() = default;

    SkillDataSO* SkillData() const { return _skillData; }
    // Shows the skill's name rising above this skill object (after _showDelay) and plays _FX at once.
    void ShowActivation();

    void DescribeMembers(platform::Members& members) const override;

    // Set on the template.
    SkillDataSO* _skillData = nullptr;
    platform::Weak<platform::ParticleEffect> _FX;  // played when the skill fires; may be empty
    float _showDelay = 0;                           // seconds before the skill's caption shows
};

}  // namespace battle
