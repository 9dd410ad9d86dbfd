#pragma once
// The record of one skill: its authored chance and factors, and its level, which the player raises
// with skill charges. Every card of every character that has the skill shares this one record;
// the level is kept in the player's saved progress (handed in by the behaviour that asks for a
// load or a change), and the chance is always derived from it.
//
// The factors shape a fight in which the skill fires: the damage the card deals is multiplied by
// CoeffDamage, the damage it takes by CoeffDefense (0 cancels it), and afterwards the card heals
// by its remaining health x CoeffRegen.
#include <string>
#include <vector>

#include "platform/ClampedMath.h"

namespace platform {
class Members;
}  // namespace platform

namespace progress {
class SavedProgress;
}  // namespace progress

namespace battle {

class SkillDataSO {
public:
    // What the content sets for a skill.
    struct Authored {
        std::string name;
        int startChance = 0;  // percent at level 0
        int chanceStep = 0;   // percentage points per level
        int coeffDamage = 1;
        int coeffDefense = 1;
        int coeffRegen = 0;
        std::string iconSprite;
        // The name the skill's level was stored under before it was renamed (empty: never was).
        std::string formerName;
    };

    explicit SkillDataSO(Authored authored);
    // Shared by reference from templates and cards: a record stays where it was made.
    SkillDataSO(const SkillDataSO&) = delete;
    SkillDataSO& operator=(const SkillDataSO&) = delete;

    // Reads the level (1 when never saved).
    void Load(const progress::SavedProgress& progress);
    // Writes the level and the chance it gives.
    void Save(progress::SavedProgress& progress) const;
    // One level up, saved at once.
    void AddLevel(progress::SavedProgress& progress);
    // A renamed skill starts from the level stored under its former name (once; see
    // SavedProgress::CarrySkillLevelOver). Called for every skill when the game starts.
    void CarryOverFormerLevel(progress::SavedProgress& progress) const;
    // A skill renamed from this one (its former name is this one's name): the first upgrade of
    // this one stores the renamed skill's level first, if it has none, so that the two part at
    // the level they shared and the new name never inherits this one's later upgrades.
    void AddSuccessor(const SkillDataSO& renamed) { _successors.push_back(&renamed); }

    const std::string& Name() const { return _name; }
    const std::string& FormerName() const { return _formerName; }
    int Level() const { return _level; }
    const std::string& IconSprite() const { return _iconSprite; }
    int CoeffDamage() const { return _coeffDamage; }
    int CoeffDefense() const { return _coeffDefense; }
    int CoeffRegen() const { return _coeffRegen; }
    // Activation chance in percent at the present level.
    int TotalChance() const { return platform::ClampedAdd(_startChance, platform::ClampedMul(_chanceStep, _level)); }

    void DescribeMembers(platform::Members& members) const;
    const std::string& MemberReference() const { return _name; }

private:
    // Authored.
    std::string _name;
    int _startChance;
    int _chanceStep;
    int _coeffDamage;
    int _coeffDefense;
    int _coeffRegen;
    std::string _iconSprite;
    std::string _formerName;
    std::vector<const SkillDataSO*> _successors;  // records of the same content

    // Progress.
    int _level = 1;
};

}  // namespace battle
