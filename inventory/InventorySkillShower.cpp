/*
 * Fills one skill row and animates its fields in and out. ShowSkill keeps the skill in the weak
 * _currentSkill, and AddLevel later works on what is kept there, so an upgrade does nothing until
 * a skill with data was shown. Both write the numbers through WriteLevelAndChance and then pop the
 * texts in. ClearFields only scales the fields away: their contents and the kept skill stay.
 */
#include "inventory/InventorySkillShower.h"

#include <fmt/format.h>

#include "battle/PlayerSkill.h"
#include "battle/SkillDataSO.h"
#include "inventory/TutorialCalls.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "shell/PlayEffect.h"

namespace inventory {

using progress::SavedProgress;

namespace {

// Each stops the scale tween still running on the field: a row shown and cleared at once must
// end cleared.
void PopIn(platform::Engine& engine, platform::Node& node) {
    engine.Tweens().Kill(node);
    // Starting from 0 makes the pop visible even on a field already at full size, as after an
    // upgrade.
    engine.Tweens().Scale(node, 1.0f, 0.3).From(0.0f);
}

void Shrink(platform::Engine& engine, platform::Node& node) {
    engine.Tweens().Kill(node);
    engine.Tweens().Scale(node, 0.0f, 0.1);
}

}  // namespace

void InventorySkillShower::OnEnabled() { ClearFields(); }

void InventorySkillShower::ShowSkill(battle::PlayerSkill* playerSkill) {
    // Stored before the check: a null skill, or one without data, turns AddLevel into a no-op
    // while the fields keep what they showed.
    _currentSkill = playerSkill;
    battle::SkillDataSO* skill = playerSkill ? playerSkill->SkillData() : nullptr;
    if (!skill) return;
    auto& engine = GetEngine();
    if (auto* text = _skillNameText.Get()) {
        text->SetText(skill->Name());
        PopIn(engine, text->GetNode());
    }
    // Reads _currentSkill, so it has to follow the assignment above.
    WriteLevelAndChance();
    for (auto* text : {_skillLevelText.Get(), _skillChanceText.Get()})
        if (text) PopIn(engine, text->GetNode());
    if (auto* icon = _skillIcon.Get()) {
        icon->SetPicture(skill->IconSprite());
        PopIn(engine, icon->GetNode());
    }
}

void InventorySkillShower::AddLevel() {
    battle::PlayerSkill* playerSkill = _currentSkill.Get();
    battle::SkillDataSO* skill = playerSkill ? playerSkill->SkillData() : nullptr;
    if (!skill) return;
    SavedProgress progress(GetEngine());
    skill->AddLevel(progress);
    // The numbers are read back from the skill, so the texts are written after the raise.
    WriteLevelAndChance();
    for (auto* text : {_skillLevelText.Get(), _skillChanceText.Get()})
        if (text) PopIn(GetEngine(), text->GetNode());
    shell::PlayEffect("Click");
    TutorialCalls::CompleteDopStep(SkillUpgradeDopStep);
}

void InventorySkillShower::WriteLevelAndChance() {
    battle::PlayerSkill* playerSkill = _currentSkill.Get();
    battle::SkillDataSO* skill = playerSkill ? playerSkill->SkillData() : nullptr;
    if (!skill) return;
    if (auto* text = _skillLevelText.Get()) text->SetText(fmt::format("Level {0}", skill->Level()));
    if (auto* text = _skillChanceText.Get()) text->SetText(fmt::format("Chance {0}%", skill->TotalChance()));
}

void InventorySkillShower::ClearFields() {
    auto& engine = GetEngine();
    // Each field is tested before its node is taken; one not set in the scene becomes null and is
    // skipped.
    for (platform::Node* node : {_skillNameText ? &_skillNameText->GetNode() : nullptr,
                                 _skillLevelText ? &_skillLevelText->GetNode() : nullptr,
                                 _skillChanceText ? &_skillChanceText->GetNode() : nullptr,
                                 _skillIcon ? &_skillIcon->GetNode() : nullptr})
        if (node) Shrink(engine, *node);
}

DECK_MEMBERS(InventorySkillShower,
    DECK_SCENE_FIELD(_skillNameText),
    DECK_SCENE_FIELD(_skillLevelText),
    DECK_SCENE_FIELD(_skillChanceText),
    DECK_SCENE_FIELD(_skillIcon),
    DECK_FIELD(_currentSkill))

}  // namespace inventory
