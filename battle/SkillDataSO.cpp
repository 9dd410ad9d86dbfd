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
      _iconSprite(std::move(authored.iconSprite)) {}

void SkillDataSO::Load(const progress::SavedProgress& progress) { _level = progress.SkillLevel(_name); }

void SkillDataSO::Save(progress::SavedProgress& progress) const {
    progress.SetSkillLevel(_name, _level);
    progress.SetSkillChance(_name, TotalChance());
}

void SkillDataSO::AddLevel(progress::SavedProgress& progress) {
    _level = platform::ClampedAdd(_level, 1);
    Save(progress);
}

void SkillDataSO::DescribeMembers(platform::Members& members) const {
    members.Field("_name", _name);
    members.Field("_startChance", _startChance);
    members.Field("_chanceStep", _chanceStep);
    members.Field("_coeffDamage", _coeffDamage);
    members.Field("_coeffDefense", _coeffDefense);
    members.Field("_coeffRegen", _coeffRegen);
    members.Field("_iconSprite", _iconSprite);
    members.Field("_level", _level);
    members.Field("Name", _name);
    members.Field("Level", _level);
    members.Field("IconSprite", _iconSprite);
    members.Field("CoeffDamage", _coeffDamage);
    members.Field("CoeffDefense", _coeffDefense);
    members.Field("CoeffRegen", _coeffRegen);
    members.Field("TotalChance", TotalChance());
}

}  // namespace battle
