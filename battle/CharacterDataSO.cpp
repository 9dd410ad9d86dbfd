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

DECK_MEMBERS(CharacterDataSO,
    DECK_FIELD(_name),
    DECK_FIELD(_health),
    DECK_FIELD(_healthStep),
    DECK_FIELD(_damage),
    DECK_FIELD(_armor),
    DECK_FIELD(_experienceStep),
    DECK_FIELD(_skillChargesPerLevel),
    DECK_FIELD(_iconSprite),
    DECK_FIELD(_skills),
    DECK_FIELD(_level),
    DECK_FIELD(_experience),
    DECK_FIELD(_totalHealth),
    DECK_FIELD(_totalArmor),
    DECK_FIELD(_totalDamage),
    DECK_FIELD(_bonusDamage),
    DECK_FIELD(_bonusHealth),
    DECK_PROPERTY(Name),
    DECK_PROPERTY(Level),
    DECK_PROPERTY(Experience),
    DECK_PROPERTY(ExperienceStep),
    DECK_PROPERTY(IconSprite),
    DECK_PROPERTY(Skills),
    DECK_PROPERTY(TotalHealth),
    DECK_PROPERTY(CurrentDamage),
    DECK_PROPERTY(CurrentArmor))

}  // namespace battle
