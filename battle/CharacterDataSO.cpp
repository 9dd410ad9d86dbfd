#include "battle/CharacterDataSO.h"

#include "battle/PlayerSkillTemplate.h"
#include "platform/Members.h"
#include "progress/SavedProgress.h"

namespace battle {

CharacterDataSO::CharacterDataSO(Authored authored)
    : _name(std::move(authored.name)),
      _health(authored.health),
      _healthStep(authored.healthStep),
      _damage(authored.damage),
      _armor(authored.armor),
      _experienceStep(authored.experienceStep),
      _skillChargesPerLevel(authored.skillChargesPerLevel),
      _iconSprite(std::move(authored.iconSprite)),
      _skills(std::move(authored.skills)) {}

void CharacterDataSO::Load(const progress::SavedProgress& progress) {
    _level = progress.CharacterLevel(_name);
    _experience = progress.CharacterExperience(_name);
    _totalHealth = progress.CharacterHealth(_name, HealthForLevel());
    _totalArmor = progress.CharacterArmor(_name, _armor);
    _totalDamage = progress.CharacterDamage(_name, _damage);
}

void CharacterDataSO::Save(progress::SavedProgress& progress) const {
    progress.SetCharacterLevel(_name, _level);
    progress.SetCharacterExperience(_name, _experience);
    progress.SetCharacterHealth(_name, HealthForLevel());
    progress.SetCharacterArmor(_name, _totalArmor);
    progress.SetCharacterDamage(_name, _totalDamage);
}

void CharacterDataSO::AddExperience(int value, progress::SavedProgress& progress) {
    _experience = platform::ClampedAdd(_experience, value);
    int threshold = platform::ClampedMul(_experienceStep, _level);
    if (_experience >= threshold) {
        _experience -= threshold;
        AddLevel(progress);
    }
    Save(progress);
}

void CharacterDataSO::AddLevel(progress::SavedProgress& progress) {
    _level = platform::ClampedAdd(_level, 1);
    progress.SetSkillCharges(_name, platform::ClampedAdd(progress.SkillCharges(_name), _skillChargesPerLevel));
}

void CharacterDataSO::AddStatsDamage(progress::SavedProgress& progress) {
    _totalDamage = platform::ClampedAdd(_totalDamage, 1);
    Save(progress);
}

void CharacterDataSO::AddStatsArmor(progress::SavedProgress& progress) {
    _totalArmor = platform::ClampedAdd(_totalArmor, 1);
    Save(progress);
}

void CharacterDataSO::AddBonusDamage() { _bonusDamage = platform::ClampedAdd(_bonusDamage, 1); }

void CharacterDataSO::AddBonusLives() { _bonusHealth = platform::ClampedAdd(_bonusHealth, 1); }

void CharacterDataSO::DescribeMembers(platform::Members& members) const {
    members.Field("_name", _name);
    members.Field("_health", _health);
    members.Field("_healthStep", _healthStep);
    members.Field("_damage", _damage);
    members.Field("_armor", _armor);
    members.Field("_experienceStep", _experienceStep);
    members.Field("_skillChargesPerLevel", _skillChargesPerLevel);
    members.Field("_iconSprite", _iconSprite);
    members.Field("_skills", _skills);
    members.Field("_level", _level);
    members.Field("_experience", _experience);
    members.Field("_totalHealth", _totalHealth);
    members.Field("_totalArmor", _totalArmor);
    members.Field("_totalDamage", _totalDamage);
    members.Field("_bonusDamage", _bonusDamage);
    members.Field("_bonusHealth", _bonusHealth);
    members.Field("Name", _name);
    members.Field("Level", _level);
    members.Field("Experience", _experience);
    members.Field("ExperienceStep", _experienceStep);
    members.Field("IconSprite", _iconSprite);
    members.Field("Skills", _skills);
    members.Field("TotalHealth", TotalHealth());
    members.Field("CurrentDamage", CurrentDamage());
    members.Field("CurrentArmor", CurrentArmor());
}

}  // namespace battle
