#pragma once
// Everything the content authors for the game, owned in one place for the whole run of the app:
// the skill records, the character records, the skill templates of each character, the player
// card templates and the card catalogue. Records are shared by reference with every object that
// uses them, so the content outlives every scene; nothing here is copied or moved once made.
// The content loader fills it; field cards, level presets and sound lists join it the same way.
//
// Records and templates are stored behind unique pointers, so the references handed out stay
// valid while more are added.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/AllCardsSO.h"
#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "battle/PlayerSkillTemplate.h"
#include "battle/SkillDataSO.h"
#include "content/FieldContent.h"

namespace content {

class GameContent {
public:
    GameContent() = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // --- Adding (the loader, and tests that author content by hand).
    battle::SkillDataSO& AddSkill(battle::SkillDataSO::Authored authored);
    battle::PlayerSkillTemplate& AddSkillTemplate(battle::SkillDataSO& skill, float showDelay,
                                                  std::optional<platform::ParticleBurst> effect);
    battle::CharacterDataSO& AddCharacter(battle::CharacterDataSO::Authored authored);
    // A card template for the character, listed last in the catalogue.
    battle::PlayerCardTemplate& AddCardTemplate(battle::CharacterDataSO& character);

    // --- Reading.
    const std::vector<std::unique_ptr<battle::SkillDataSO>>& Skills() const { return _skills; }
    const std::vector<std::unique_ptr<battle::CharacterDataSO>>& Characters() const { return _characters; }
    const std::vector<std::unique_ptr<battle::PlayerSkillTemplate>>& SkillTemplates() const { return _skillTemplates; }
    const std::vector<std::unique_ptr<battle::PlayerCardTemplate>>& CardTemplates() const { return _cardTemplates; }
    battle::SkillDataSO* FindSkill(std::string_view name) const;
    battle::CharacterDataSO* FindCharacter(std::string_view name) const;
    const battle::AllCardsSO& Catalogue() const { return _catalogue; }

    // The player card's build step, for every card template made so far.
    void SetPlayerCardBuild(const battle::PlayerCardTemplate::CardBuildFunction& build);

    // --- Field cards and level presets, as FieldContentLoader reads them; set once, before any
    // scene refers to them.
    void SetField(FieldContent field) { _field = std::move(field); }
    const FieldContent& Field() const { return _field; }
    const battle::LevelsDataSO& Levels() const { return _field.levels; }

private:
    // Declared in the order they may refer to each other; torn down in reverse.
    std::vector<std::unique_ptr<battle::SkillDataSO>> _skills;
    std::vector<std::unique_ptr<battle::PlayerSkillTemplate>> _skillTemplates;
    std::vector<std::unique_ptr<battle::CharacterDataSO>> _characters;
    std::vector<std::unique_ptr<battle::PlayerCardTemplate>> _cardTemplates;
    battle::AllCardsSO _catalogue;
    FieldContent _field;
};

}  // namespace content
