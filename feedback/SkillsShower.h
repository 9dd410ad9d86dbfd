#pragma once
// The rising caption of the battle: the name of a skill that fired, or "Level UP", pops up on a
// node after a delay, rises 200 units over 1.5 s and shrinks away as the rise ends. One label
// serves every call; a new call takes it over while the tweens of an earlier one run out on it.
// The label stays under the last node it was shown on, at zero scale.
//
// Lifetime: each battle scene owns its own SkillsShower, which is NOT marked to survive scene
// changes: its label is moved under cards and skill objects of the battle scene and would be
// destroyed with them (or left under destroyed cards) by the next scene load. The first living
// instance is the registered one.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class Text;
}  // namespace platform

namespace feedback {

class SkillsShower : public platform::Behaviour {
    DECK_BEHAVIOUR(SkillsShower, platform::Behaviour)
public:
    SkillsShower() = default;

    static SkillsShower* Instance();

    // Shows `name` at the origin of `skillTransform`, invisible for `delay` seconds, then rising.
    void ShowDamageHP(const std::string& name, platform::Node& skillTransform, float delay);
    // Puts the caption away at once if it is shown on `node`: the level-up choice opening over a
    // card takes over from its "Level UP", which would otherwise rise under the choice.
    void PutAwayFrom(const platform::Node& node);

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _nameText;
};

}  // namespace feedback
