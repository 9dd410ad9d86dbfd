/*
 * Stores the records and templates of the game's content and hands out references to them. Each
 * add builds one object on the heap and appends its unique pointer, so a growing vector moves
 * pointers and never the objects. The lookups and the build step then walk these same vectors.
 */
#include "content/GameContent.h"

using battle::CharacterDataSO;
using battle::PlayerCardTemplate;
using battle::PlayerSkillTemplate;
using battle::SkillDataSO;

namespace content {

SkillDataSO& GameContent::AddSkill(SkillDataSO::Authored authored) {
    return *_skills.emplace_back(std::make_unique<SkillDataSO>(std::move(authored)));
}

PlayerSkillTemplate& GameContent::AddSkillTemplate(SkillDataSO& skill, float showDelay,
                                                   std::optional<platform::ParticleBurst> effect) {
    return *_skillTemplates.emplace_back(std::make_unique<PlayerSkillTemplate>(skill, showDelay, std::move(effect)));
}

CharacterDataSO& GameContent::AddCharacter(CharacterDataSO::Authored authored) {
    return *_characters.emplace_back(std::make_unique<CharacterDataSO>(std::move(authored)));
}

PlayerCardTemplate& GameContent::AddCardTemplate(CharacterDataSO& character) {
    auto& cardTemplate = *_cardTemplates.emplace_back(std::make_unique<PlayerCardTemplate>(character));
    // Listing the template here as well as in _cardTemplates keeps both in the same order; one put
    // only in the vector would be missing from the catalogue.
    _catalogue.AddCardPrefab(cardTemplate);
    return cardTemplate;
}

// Compares names in adding order, so the earliest record wins if a name repeats; nullptr means no
// match.
SkillDataSO* GameContent::FindSkill(std::string_view name) const {
    for (auto& skill : _skills)
        if (skill->Name() == name) return skill.get();
    return nullptr;
}

CharacterDataSO* GameContent::FindCharacter(std::string_view name) const {
    for (auto& character : _characters)
        if (character->Name() == name) return character.get();
    return nullptr;
}

void GameContent::SetPlayerCardBuild(const PlayerCardTemplate::CardBuildFunction& build) {
    for (auto& cardTemplate : _cardTemplates) cardTemplate->SetCardBuild(build);
}

}  // namespace content
