// The content files, one per kind of record. Every object lists exactly the fields below: a
// missing required field, a field of the wrong type or range, and any field not listed here (a
// typo must not pass silently, nor a field written twice) stop the load.
//
// skills.json
//   { "skills": [ { "_name": "Fireball",       text, unique among skills
//                   "_startChance": 10,        whole number >= 0, percent at skill level 0
//                   "_chanceStep": 4,          whole number >= 0, points per skill level
//                   "_coeffDamage": 3,         whole number >= 0, factor on the damage dealt
//                   "_coeffDefense": 1,        whole number >= 0, factor on the damage taken
//                   "_coeffRegen": 0,          whole number >= 0, heal remaining health x this
//                   "_iconSprite": "emoji:🔥",   picture name
//                   "formerName": "Healing Light" } ... ] }   optional: the name its level was
//                                              stored under before a rename (carried over once)
//
// characters.json
//   { "characters": [ { "_name": "Knight",             text, unique among characters
//                       "_health": 6, "_healthStep": 2, "_damage": 4, "_armor": 2,   >= 0
//                       "_experienceStep": 6,          whole number > 0
//                       "_skillChargesPerLevel": 1,    optional, >= 0, 1 when absent
//                       "_iconSprite": "emoji:🤺",
//                       "_skills": [ { "skill": "Shield Block",   a name from skills.json
//                                      "_showDelay": 0.2,         optional seconds from 0 to 60, 0
//                                      "fx": { ... } } ] } ... ] }  optional particle burst
//   "fx" fields, each optional: "color" [r, g, b] or [r, g, b, a] from 0 to 1, "count" (> 0),
//   "speed" (>= 0), "lifetime" (> 0, seconds), "size" (> 0), "gravity", "spreadAngle" (>= 0,
//   degrees), "emoji" (text); the particle effect's own defaults where absent.
//
// The card catalogue lists one card template per character, in the order of characters.json: the
// first two characters are the starters, the rest follow in the order the collection track is
// meant to grant them. Reordering the file reorders the catalogue; there is no separate list to
// keep in step with it.
//
// Names end save-store identifiers ("character_level_" + name), so they must be usable as file
// names: no '/', '\', '..' or control characters.
#include "content/ContentLoader.h"

#include <string>
#include <string_view>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "progress/SavedProgress.h"

using battle::CharacterDataSO;
using battle::SkillDataSO;

namespace content {
namespace {

using Range = ContentEntry::Range;

// One content file: its name as messages show it and its parsed text.
struct Document {
    std::string file;
    Json root;
};

Document ReadDocument(const std::filesystem::path& path) {
    std::string file = path.string();
    Json root = ParseContent(file, ReadContentText(path, file));
    return {std::move(file), std::move(root)};
}

// The top of a content file: an object whose one key holds the file's list.
ContentEntry Top(const Document& document, std::string_view key) {
    return ContentEntry(document.file, "", document.root, {key}, "the file");
}

// A record's name: a non-empty text its saved progress can be kept under, unique in its file.
std::string UniqueName(const ContentEntry& entry, UniqueNames& names) {
    std::string name = names.Read(entry, "_name");
    if (!progress::SavedProgress::IsStorableName(name))
        entry.Fail("_name", "must be usable in a file name (no '/', '\\', '..' or control characters)");
    return name;
}

void LoadSkills(const Document& document, GameContent& content) {
    const ContentEntry top = Top(document, "skills");
    const Json& list = top.List("skills");
    UniqueNames names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ContentEntry entry = top.Item("skills", i,
                                            {"_name", "_startChance", "_chanceStep", "_coeffDamage", "_coeffDefense",
                                             "_coeffRegen", "_iconSprite", "formerName"},
                                            "a skill");
        SkillDataSO::Authored skill;
        skill.name = UniqueName(entry, names);
        skill.startChance = entry.WholeAtMost("_startChance", Range::ZeroOrMore, ContentEntry::MaxStat);
        skill.chanceStep = entry.WholeAtMost("_chanceStep", Range::ZeroOrMore, ContentEntry::MaxStat);
        skill.coeffDamage = entry.WholeAtMost("_coeffDamage", Range::ZeroOrMore, ContentEntry::MaxStat);
        skill.coeffDefense = entry.WholeAtMost("_coeffDefense", Range::ZeroOrMore, ContentEntry::MaxStat);
        skill.coeffRegen = entry.WholeAtMost("_coeffRegen", Range::ZeroOrMore, ContentEntry::MaxStat);
        skill.iconSprite = entry.Text("_iconSprite");
        if (entry.Has("formerName")) skill.formerName = entry.Text("formerName");
        content.AddSkill(std::move(skill));
    }
    // A skill still named as another's former name passes its level on when it is first raised.
    for (const auto& renamed : content.Skills())
        if (!renamed->FormerName().empty())
            if (SkillDataSO* former = content.FindSkill(renamed->FormerName())) former->AddSuccessor(*renamed);
}

void LoadCharacters(const Document& document, const std::string& skillsFile, GameContent& content) {
    const ContentEntry top = Top(document, "characters");
    const Json& list = top.NonEmptyList("characters", "character");
    UniqueNames names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ContentEntry entry = top.Item("characters", i,
                                            {"_name", "_health", "_healthStep", "_damage", "_armor", "_experienceStep",
                                             "_skillChargesPerLevel", "_iconSprite", "_skills"},
                                            "a character");
        CharacterDataSO::Authored character;
        character.name = UniqueName(entry, names);
        character.health = entry.WholeAtMost("_health", Range::ZeroOrMore, ContentEntry::MaxStat);
        character.healthStep = entry.WholeAtMost("_healthStep", Range::ZeroOrMore, ContentEntry::MaxStat);
        character.damage = entry.WholeAtMost("_damage", Range::ZeroOrMore, ContentEntry::MaxStat);
        character.armor = entry.WholeAtMost("_armor", Range::ZeroOrMore, ContentEntry::MaxStat);
        character.experienceStep = entry.WholeAtMost("_experienceStep", Range::Positive, ContentEntry::MaxStat);
        character.skillChargesPerLevel =
            entry.Whole("_skillChargesPerLevel", Range::ZeroOrMore, 1, ContentEntry::MaxStat);
        character.iconSprite = entry.Text("_iconSprite");

        const Json& skills = entry.List("_skills");
        for (std::size_t k = 0; k < skills.size(); ++k) {
            const ContentEntry skillEntry = entry.Item("_skills", k, {"skill", "_showDelay", "fx"}, "a character's skill");
            std::string skillName = skillEntry.Text("skill");
            SkillDataSO* skill = content.FindSkill(skillName);
            if (!skill) skillEntry.Fail("skill", "no skill named \"" + skillName + "\" in " + skillsFile);
            auto showDelay = static_cast<float>(skillEntry.Number("_showDelay", Range::ZeroOrMore, 0, /*atMost=*/60));
            std::optional<platform::ParticleBurst> effect;
            if (skillEntry.Has("fx")) effect = ReadEffect(skillEntry, "fx");
            character.skills.push_back(&content.AddSkillTemplate(*skill, showDelay, std::move(effect)));
        }
        content.AddCardTemplate(content.AddCharacter(std::move(character)));
    }
}

}  // namespace

std::unique_ptr<GameContent> ContentLoader::Load() const {
    auto content = std::make_unique<GameContent>();
    // Skills first: characters refer to them by name.
    Document skills = ReadDocument(_folder / SkillsFile);
    LoadSkills(skills, *content);
    Document characters = ReadDocument(_folder / CharactersFile);
    LoadCharacters(characters, SkillsFile, *content);
    return content;
}

std::unique_ptr<GameContent> ContentLoader::LoadTexts(std::string_view skillsText, std::string_view charactersText) {
    auto content = std::make_unique<GameContent>();
    LoadSkills({SkillsFile, ParseContent(SkillsFile, skillsText)}, *content);
    LoadCharacters({CharactersFile, ParseContent(CharactersFile, charactersText)}, SkillsFile, *content);
    return content;
}

}  // namespace content
