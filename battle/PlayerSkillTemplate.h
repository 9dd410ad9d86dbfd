#pragma once
// The template of one skill of one character: the skill's record, the delay before its caption
// shows and, optionally, the burst of particles it throws when it fires. Building a copy makes a
// PlayerSkill object wired to these values, with an "FX" child carrying the particle effect when
// the template has one. Player cards make one copy per skill under themselves when they are
// created.
#include <optional>

#include "platform/Template.h"
#include "platform/ui/ParticleEffect.h"

namespace platform {
class Node;
}  // namespace platform

namespace battle {

class SkillDataSO;

class PlayerSkillTemplate : public platform::Template {
public:
    // The template is named after its skill.
    PlayerSkillTemplate(SkillDataSO& skillData, float showDelay, std::optional<platform::ParticleBurst> effect);
    // The build function refers to this object: a template stays where it was made.
    PlayerSkillTemplate(const PlayerSkillTemplate&) = delete;
    PlayerSkillTemplate& operator=(const PlayerSkillTemplate&) = delete;

    SkillDataSO* SkillData() const { return _skillData; }
    float ShowDelay() const { return _showDelay; }
    const std::optional<platform::ParticleBurst>& Effect() const { return _effect; }

private:
    void BuildSkill(platform::Node& root) const;

    SkillDataSO* _skillData;
    float _showDelay;
    std::optional<platform::ParticleBurst> _effect;
};

}  // namespace battle
