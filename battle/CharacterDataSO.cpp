#include "battle/CharacterDataSO.h"

#include "battle/PlayerSkillTemplate.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/SaveStore.h"
#include "progress/Keys.h"

namespace battle {
namespace {

platform::SaveStore& Store() { return platform::Engine::Current().Store(); }

}  // namespace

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

void CharacterDataSO::Load() {
    auto& store = Store();
    _level = store.LoadInt(progress::Keys::CharacterLevel + _name, 1);
    _experience = store.LoadInt(progress::Keys::CharacterExperience + _name, 0);
    _totalHealth = store.LoadInt(progress::Keys::CharacterHealth + _name, HealthForLevel());
    _totalArmor = store.LoadInt(progress::Keys::CharacterArmor + _name, _armor);
    _totalDamage = store.LoadInt(progress::Keys::CharacterDamage + _name, _damage);
}

void CharacterDataSO::Save() {
    auto& store = Store();
    store.SaveInt(progress::Keys::CharacterLevel + _name, _level);
    store.SaveInt(progress::Keys::CharacterExperience + _name, _experience);
    store.SaveInt(progress::Keys::CharacterHealth + _name, HealthForLevel());
    store.SaveInt(progress::Keys::CharacterArmor + _name, _totalArmor);
    store.SaveInt(progress::Keys::CharacterDamage + _name, _totalDamage);
}

void CharacterDataSO::AddExperience(int value) {
    _experience += value;
    int threshold = _experienceStep * _level;
    if (_experience >= threshold) {
        _experience -= threshold;
        AddLevel();
    }
    Save();
}

void CharacterDataSO::AddLevel() {
    ++_level;
    auto& store = Store();
    const std::string key = progress::Keys::TotalSkillCharges + _name;
    store.SaveInt(key, store.LoadInt(key, 0) + _skillChargesPerLevel);
}

void CharacterDataSO::AddStatsDamage() {
    ++_totalDamage;
    Save();
}

void CharacterDataSO::AddStatsArmor() {
    ++_totalArmor;
    Save();
}

void CharacterDataSO::AddBonusDamage() { ++_bonusDamage; }

void CharacterDataSO::AddBonusLives() { ++_bonusHealth; }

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
