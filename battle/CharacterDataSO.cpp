/*
 * Keeps a character's progress in memory and mirrors it to the saved progress under the
 * character's name. Loading comes first, because later changes build on the loaded numbers and
 * saving writes them back whole. Permanent gains change the totals and are saved within a write
 * group, while bonuses sit in separate counters that saving does not touch.
 */
#include "battle/CharacterDataSO.h"

#include "battle/Leveling.h"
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
    // The level must be read before the health, whose default is computed from it: base 10, step 2
    // and level 3 give 16.
    _level = progress.CharacterLevel(_name);
    _experience = progress.CharacterExperience(_name);
    _totalHealth = progress.CharacterHealth(_name, HealthForLevel());
    _totalArmor = progress.CharacterArmor(_name, _armor);
    _totalDamage = progress.CharacterDamage(_name, _damage);
}

void CharacterDataSO::Save(progress::SavedProgress& progress) const {
    progress.SetCharacterLevel(_name, _level);
    progress.SetCharacterExperience(_name, _experience);
    // Health is recomputed from the level, not taken from _totalHealth, which may still belong to
    // the level before. This is how a level gained now reaches the maximum health at the next
    // Load.
    progress.SetCharacterHealth(_name, HealthForLevel());
    progress.SetCharacterArmor(_name, _totalArmor);
    progress.SetCharacterDamage(_name, _totalDamage);
}

void CharacterDataSO::AddExperience(int value, progress::SavedProgress& progress) {
    // The level, its charges, the choice it owes and the experience are saved together.
    auto batch = progress.Batch();
    const LevelProgress after = AfterExperienceGain({_level, _experience}, value, _experienceStep);
    _experience = after.experience;
    // _level still holds the old level here, so the comparison detects the gain. AddLevel then
    // raises it, and the Save below must follow to store the new level.
    if (after.level > _level) AddLevel(progress);
    Save(progress);
}

void CharacterDataSO::AddLevel(progress::SavedProgress& progress) {
    auto batch = progress.Batch();
    _level = platform::ClampedAdd(_level, 1);
    // Charges and owed choices are not kept in this record: they are read from the saved progress,
    // increased and written straight back.
    progress.SetSkillCharges(_name, platform::ClampedAdd(progress.SkillCharges(_name), _skillChargesPerLevel));
    progress.SetStatChoicesOwed(_name, platform::ClampedAdd(progress.StatChoicesOwed(_name), 1));
}

void CharacterDataSO::AddStatsDamage(progress::SavedProgress& progress) {
    auto batch = progress.Batch();
    _totalDamage = platform::ClampedAdd(_totalDamage, 1);
    // The new stat and the settled choice share the batch, so a stop cannot keep the upgrade while
    // still owing the choice.
    Save(progress);
    SettleStatChoice(progress);
}

void CharacterDataSO::AddStatsArmor(progress::SavedProgress& progress) {
    auto batch = progress.Batch();
    _totalArmor = platform::ClampedAdd(_totalArmor, 1);
    Save(progress);
    SettleStatChoice(progress);
}

void CharacterDataSO::SettleStatChoice(progress::SavedProgress& progress) const {
    // An upgrade made with nothing owed still counts; the guard only keeps the stored number from
    // going below zero.
    if (int owed = progress.StatChoicesOwed(_name); owed > 0) progress.SetStatChoicesOwed(_name, owed - 1);
}

int CharacterDataSO::StatChoicesOwed(const progress::SavedProgress& progress) const {
    return progress.StatChoicesOwed(_name);
}

// Kept apart from _totalDamage, which Save writes; adding it there would make a one-level bonus
// permanent.
void CharacterDataSO::AddBonusDamage() { _bonusDamage = platform::ClampedAdd(_bonusDamage, 1); }

void CharacterDataSO::AddBonusLives() { _bonusHealth = platform::ClampedAdd(_bonusHealth, 1); }

void CharacterDataSO::DropBonuses() {
    _bonusDamage = 0;
    _bonusHealth = 0;
}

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
