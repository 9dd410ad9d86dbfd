#pragma once
// The record of one character the player can own: authored base stats, growth steps, portrait
// and skills, plus the character's progress (level, experience, upgraded armor and damage), which
// it loads from and saves to the player's saved progress under its name; the behaviour that asks
// it to load or change hands it that progress. Every player card of the character, in any scene,
// reads and changes this one shared record.
//
// Progress is written by the operation that changes it, each operation's values in one write group
// (all or nothing after a stop). The maximum health is stored as
// base health + level x health step; only armor and damage carry upgrades. A level gained does
// not raise TotalHealth until the next Load (the next card of the character that is created).
// Bonus damage and health from bonus cards live only in memory and only for the level: the
// battle's deck drops them when its scene is left (GameDeck).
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

class PlayerSkillTemplate;

class CharacterDataSO {
public:
    // What the content sets for a character.
    struct Authored {
        std::string name;
        int health = 0;
        int healthStep = 0;
        int damage = 0;          // used until the character's damage has been saved once
        int armor = 0;           // used until the character's armor has been saved once
        int experienceStep = 1;  // experience to pass level L is experienceStep x L; positive
        int skillChargesPerLevel = 1;
        std::string iconSprite;
        // In the order the battle tries them; the templates are owned by the game's content.
        std::vector<const PlayerSkillTemplate*> skills;
    };

    explicit CharacterDataSO(Authored authored);
    // Shared by reference from templates and cards: a record stays where it was made.
    CharacterDataSO(const CharacterDataSO&) = delete;
    CharacterDataSO& operator=(const CharacterDataSO&) = delete;

    // Reads level, experience, health, armor and damage, in that order, each with its default.
    void Load(const progress::SavedProgress& progress);
    // Writes level, experience, the health that follows from the level, armor and damage.
    void Save(progress::SavedProgress& progress) const;
    // Adds experience, gains at most one level however large the gain, and saves.
    void AddExperience(int value, progress::SavedProgress& progress);
    // One level up, the level's skill charges added to the stored charges and one more stat
    // choice owed, in one write group. The level itself is saved by the caller (in its group).
    void AddLevel(progress::SavedProgress& progress);
    // +1 damage or armor from the upgrade choice, saved with one owed choice settled, together.
    void AddStatsDamage(progress::SavedProgress& progress);
    void AddStatsArmor(progress::SavedProgress& progress);
    // +1 from a bonus card; never saved.
    void AddBonusDamage();
    void AddBonusLives();
    // Both bonuses back to 0: a bonus lasts the level it was taken in.
    void DropBonuses();
    // Levels reached whose stat choice was not made yet.
    int StatChoicesOwed(const progress::SavedProgress& progress) const;

    const std::string& Name() const { return _name; }
    int Level() const { return _level; }
    int Experience() const { return _experience; }
    int ExperienceStep() const { return _experienceStep; }
    const std::string& IconSprite() const { return _iconSprite; }
    const std::vector<const PlayerSkillTemplate*>& Skills() const { return _skills; }
    int TotalHealth() const { return platform::ClampedAdd(_totalHealth, _bonusHealth); }
    int CurrentDamage() const { return platform::ClampedAdd(_totalDamage, _bonusDamage); }
    int CurrentArmor() const { return _totalArmor; }

    void DescribeMembers(platform::Members& members) const;
    const std::string& MemberReference() const { return _name; }

private:
    // One owed stat choice fewer (none below zero).
    void SettleStatChoice(progress::SavedProgress& progress) const;
    // The maximum health without bonus that the present level gives.
    int HealthForLevel() const { return platform::ClampedAdd(_health, platform::ClampedMul(_level, _healthStep)); }

    // Authored.
    std::string _name;
    int _health;
    int _healthStep;
    int _damage;
    int _armor;
    int _experienceStep;
    int _skillChargesPerLevel;
    std::string _iconSprite;
    std::vector<const PlayerSkillTemplate*> _skills;

    // Progress, valid after Load.
    int _level = 1;
    int _experience = 0;
    int _totalHealth = 0;
    int _totalArmor = 0;
    int _totalDamage = 0;
    int _bonusDamage = 0;
    int _bonusHealth = 0;
};

}  // namespace battle
