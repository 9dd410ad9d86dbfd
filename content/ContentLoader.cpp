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
//                   "_iconSprite": "emoji:🔥" } ... ] }   picture name
//
// characters.json
//   { "characters": [ { "_name": "Knight",             text, unique among characters
//                       "_health": 6, "_healthStep": 2, "_damage": 4, "_armor": 2,   >= 0
//                       "_experienceStep": 6,          whole number > 0
//                       "_skillChargesPerLevel": 1,    optional, >= 0, 1 when absent
//                       "_iconSprite": "emoji:🤺",
//                       "_skills": [ { "skill": "Shield Block",   a name from skills.json
//                                      "_showDelay": 0.2,         optional seconds >= 0, 0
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

#include <climits>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "platform/SaveStore.h"
#include "progress/Keys.h"

namespace content {
namespace {

// One content file: its name as messages show it and its parsed text.
struct Document {
    std::string file;
    Json root;
};

// "line 3, column 7: not valid JSON (syntax error ...)" from the parser's message.
std::string DescribeParseError(const std::string& what) {
    std::size_t line = what.find("line ");
    std::size_t colon = line == std::string::npos ? std::string::npos : what.find(": ", line);
    if (colon == std::string::npos) return "not valid JSON (" + what + ")";
    return what.substr(line, colon - line) + ": not valid JSON (" + what.substr(colon + 2) + ")";
}

Document ReadDocument(const std::filesystem::path& path) {
    Document document{path.string(), {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(document.file, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        document.root = Json::parse(text.str(), DuplicateKeyGuard(document.file));
    } catch (const Json::parse_error& error) {
        throw ContentError(document.file, "", DescribeParseError(error.what()));
    }
    return document;
}

enum class Range { Any, ZeroOrMore, Positive };

const char* Expectation(Range range) {
    switch (range) {
        case Range::Any:
            return "a whole number";
        case Range::ZeroOrMore:
            return "a whole number, 0 or more";
        case Range::Positive:
            return "a positive whole number";
    }
    return "";
}

// The fields of one JSON object of a content file, read by name. Constructing it refuses a value
// that is not an object and any key that is not among the allowed ones.
class Entry {
public:
    Entry(const std::string& file, std::string path, const Json& value, std::initializer_list<std::string_view> allowed)
        : _file(file), _path(std::move(path)), _value(value) {
        if (!_value.is_object()) throw ContentError(_file, _path, "must be an object");
        for (auto it = _value.begin(); it != _value.end(); ++it) {
            bool known = false;
            for (std::string_view name : allowed) known = known || name == it.key();
            if (!known) {
                std::string list;
                for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
                throw ContentError(_file, Join(_path, it.key()), "unknown field (expected one of: " + list + ")");
            }
        }
    }

    const std::string& File() const { return _file; }
    const std::string& PathOf() const { return _path; }
    std::string PathOf(std::string_view key) const { return Join(_path, key); }
    bool Has(std::string_view key) const { return _value.contains(key); }
    const Json& At(std::string_view key) const { return _value.at(key); }

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const {
        throw ContentError(_file, PathOf(key), problem);
    }

    // A required text that is not empty.
    std::string Text(std::string_view key) const {
        const char* expected = "a text that is not empty";
        Require(key, expected);
        const Json& v = At(key);
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(key, std::string("must be ") + expected);
        return v.get<std::string>();
    }

    int Whole(std::string_view key, Range range) const {
        Require(key, Expectation(range));
        return WholeValue(key, range);
    }
    int Whole(std::string_view key, Range range, int fallback) const {
        return Has(key) ? WholeValue(key, range) : fallback;
    }

    // An optional real number; `positive` refuses 0 as well as negatives.
    float Real(std::string_view key, float fallback, bool atLeastZero, bool positive) const {
        if (!Has(key)) return fallback;
        const char* expected = positive ? "a number above 0" : atLeastZero ? "a number, 0 or more" : "a number";
        const Json& v = At(key);
        if (!v.is_number()) Fail(key, std::string("must be ") + expected);
        double d = v.get<double>();
        if (!std::isfinite(d) || (atLeastZero && d < 0) || (positive && d <= 0)) Fail(key, std::string("must be ") + expected);
        return static_cast<float>(d);
    }

    const Json& List(std::string_view key) const {
        Require(key, "a list");
        if (!At(key).is_array()) Fail(key, "must be a list");
        return At(key);
    }

private:
    void Require(std::string_view key, const char* expected) const {
        if (!Has(key)) Fail(key, std::string("missing (") + expected + ")");
    }

    int WholeValue(std::string_view key, Range range) const {
        const Json& v = At(key);
        long long number = 0;
        bool fits = false;
        if (v.is_number_unsigned()) {
            auto u = v.get<unsigned long long>();
            fits = u <= static_cast<unsigned long long>(INT_MAX);
            number = fits ? static_cast<long long>(u) : 0;
        } else if (v.is_number_integer()) {
            number = v.get<long long>();
            fits = number >= INT_MIN && number <= INT_MAX;
        }
        if (!fits || (range == Range::ZeroOrMore && number < 0) || (range == Range::Positive && number <= 0))
            Fail(key, std::string("must be ") + Expectation(range));
        return static_cast<int>(number);
    }

    const std::string& _file;
    std::string _path;
    const Json& _value;
};

// The list that a content file holds under its one top-level key.
const Json& TopList(const Document& document, std::string_view key) {
    Entry top(document.file, "", document.root, {key});
    return top.List(key);
}

// A record's name: a non-empty text that can end a save-store identifier, unique in its file.
std::string UniqueName(const Entry& entry, const std::string& prefix, std::map<std::string, std::string>& seen) {
    std::string name = entry.Text("_name");
    if (!platform::SaveStore::IsValidIdentifier(prefix + name))
        entry.Fail("_name", "must be usable in a file name (no '/', '\\', '..' or control characters)");
    auto [it, added] = seen.emplace(name, entry.PathOf());
    if (!added) entry.Fail("_name", "\"" + name + "\" is already the name of " + it->second);
    return name;
}

platform::Color ReadColor(const Entry& fx) {
    const char* expected = "must be a list of 3 or 4 numbers from 0 to 1 (red, green, blue, alpha)";
    const Json& v = fx.At("color");
    if (!v.is_array() || v.size() < 3 || v.size() > 4) fx.Fail("color", expected);
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fx.Fail("color", expected);
        double d = v[i].get<double>();
        if (!(d >= 0 && d <= 1)) fx.Fail("color", expected);
        parts[i] = static_cast<float>(d);
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

platform::ParticleBurst ReadEffect(const Entry& skillEntry) {
    Entry fx(skillEntry.File(), skillEntry.PathOf("fx"), skillEntry.At("fx"),
             {"color", "count", "speed", "lifetime", "size", "gravity", "spreadAngle", "emoji"});
    platform::ParticleBurst burst;
    if (fx.Has("color")) burst.color = ReadColor(fx);
    burst.count = fx.Whole("count", Range::Positive, burst.count);
    burst.speed = fx.Real("speed", burst.speed, true, false);
    burst.lifetime = fx.Real("lifetime", burst.lifetime, true, true);
    burst.size = fx.Real("size", burst.size, true, true);
    burst.gravity = fx.Real("gravity", burst.gravity, false, false);
    burst.spreadAngle = fx.Real("spreadAngle", burst.spreadAngle, true, false);
    if (fx.Has("emoji")) burst.emoji = fx.Text("emoji");
    return burst;
}

void LoadSkills(const Document& document, GameContent& content) {
    const Json& list = TopList(document, "skills");
    std::map<std::string, std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Entry entry(document.file, Indexed("skills", i), list[i],
                    {"_name", "_startChance", "_chanceStep", "_coeffDamage", "_coeffDefense", "_coeffRegen",
                     "_iconSprite"});
        SkillDataSO::Authored skill;
        skill.name = UniqueName(entry, Keys::SkillLevel, names);
        skill.startChance = entry.Whole("_startChance", Range::ZeroOrMore);
        skill.chanceStep = entry.Whole("_chanceStep", Range::ZeroOrMore);
        skill.coeffDamage = entry.Whole("_coeffDamage", Range::ZeroOrMore);
        skill.coeffDefense = entry.Whole("_coeffDefense", Range::ZeroOrMore);
        skill.coeffRegen = entry.Whole("_coeffRegen", Range::ZeroOrMore);
        skill.iconSprite = entry.Text("_iconSprite");
        content.AddSkill(std::move(skill));
    }
}

void LoadCharacters(const Document& document, const std::string& skillsFile, GameContent& content) {
    const Json& list = TopList(document, "characters");
    if (list.empty()) throw ContentError(document.file, "characters", "must list at least one character");
    std::map<std::string, std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Entry entry(document.file, Indexed("characters", i), list[i],
                    {"_name", "_health", "_healthStep", "_damage", "_armor", "_experienceStep",
                     "_skillChargesPerLevel", "_iconSprite", "_skills"});
        CharacterDataSO::Authored character;
        character.name = UniqueName(entry, Keys::CharacterLevel, names);
        character.health = entry.Whole("_health", Range::ZeroOrMore);
        character.healthStep = entry.Whole("_healthStep", Range::ZeroOrMore);
        character.damage = entry.Whole("_damage", Range::ZeroOrMore);
        character.armor = entry.Whole("_armor", Range::ZeroOrMore);
        character.experienceStep = entry.Whole("_experienceStep", Range::Positive);
        character.skillChargesPerLevel = entry.Whole("_skillChargesPerLevel", Range::ZeroOrMore, 1);
        character.iconSprite = entry.Text("_iconSprite");

        const Json& skills = entry.List("_skills");
        for (std::size_t k = 0; k < skills.size(); ++k) {
            Entry skillEntry(document.file, Indexed(entry.PathOf("_skills"), k), skills[k],
                             {"skill", "_showDelay", "fx"});
            std::string skillName = skillEntry.Text("skill");
            SkillDataSO* skill = content.FindSkill(skillName);
            if (!skill) skillEntry.Fail("skill", "no skill named \"" + skillName + "\" in " + skillsFile);
            float showDelay = skillEntry.Real("_showDelay", 0, true, false);
            std::optional<platform::ParticleBurst> effect;
            if (skillEntry.Has("fx")) effect = ReadEffect(skillEntry);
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

}  // namespace content
