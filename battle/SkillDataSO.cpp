/*
 * Moves a skill's level between its shared record and the saved progress, keyed by the skill's
 * name. Load reads the level, Save writes it with the chance derived from it, and AddLevel raises
 * and saves it. CarryOverFormerLevel changes only the saved progress, so the record sees a carried
 * level at its next Load.
 */
#include "battle/SkillDataSO.h"

#include "platform/Members.h"
#include "progress/SavedProgress.h"

namespace battle {

SkillDataSO::SkillDataSO(Authored authored)
    : _name(std::move(authored.name)),
      _startChance(authored.startChance),
      _chanceStep(authored.chanceStep),
      _coeffDamage(authored.coeffDamage),
      _coeffDefense(authored.coeffDefense),
      _coeffRegen(authored.coeffRegen),
      _iconSprite(std::move(authored.iconSprite)),
      _formerName(std::move(authored.formerName)) {}

void SkillDataSO::Load(const progress::SavedProgress& progress) { _level = progress.SkillLevel(_name); }

void SkillDataSO::Save(progress::SavedProgress& progress) const {
    auto batch = progress.Batch();
    progress.SetSkillLevel(_name, _level);
    // With a start chance of 10, a step of 5 and level 3, this stores 25.
    progress.SetSkillChance(_name, TotalChance());
}

void SkillDataSO::CarryOverFormerLevel(progress::SavedProgress& progress) const {
    // The chance is derived from the level and never read back: the level is all there is to carry.
    if (!_formerName.empty()) progress.CarrySkillLevelOver(_formerName, _name);
}

void SkillDataSO::AddLevel(progress::SavedProgress& progress) {
    auto batch = progress.Batch();
    // This must run before the level is raised: at level 3 a renamed skill without a level gets 3,
    // while this one goes on to 4.
    for (const SkillDataSO* renamed : _successors)
        if (!progress.HasSkillLevel(renamed->Name())) progress.SetSkillLevel(renamed->Name(), _level);
    // At the top of the int range the level stays there instead of overflowing.
    _level = platform::ClampedAdd(_level, 1);
    Save(progress);
}

DECK_MEMBERS(SkillDataSO,
    DECK_FIELD(_name),
    DECK_FIELD(_startChance),
    DECK_FIELD(_chanceStep),
    DECK_FIELD(_coeffDamage),
    DECK_FIELD(_coeffDefense),
    DECK_FIELD(_coeffRegen),
    DECK_FIELD(_iconSprite),
    DECK_FIELD(_level),
    DECK_PROPERTY(Name),
    DECK_PROPERTY(Level),
    DECK_PROPERTY(IconSprite),
    DECK_PROPERTY(CoeffDamage),
    DECK_PROPERTY(CoeffDefense),
    DECK_PROPERTY(CoeffRegen),
    DECK_PROPERTY(TotalChance))

}  // namespace battle
