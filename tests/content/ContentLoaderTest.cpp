// The content loader: the game's own content, the values it reads from small fixtures, and the
// one-line message for each kind of broken file.
#include "content/ContentLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "platform/Members.h"
#include "progress/SavedProgress.h"
#include "support/TestEngine.h"

using battle::CharacterDataSO;
using battle::PlayerCardTemplate;
using battle::PlayerSkillTemplate;
using battle::SkillDataSO;

namespace {

using Json = nlohmann::ordered_json;
using content::ContentError;
using content::ContentLoader;
using content::GameContent;

// A valid content set of two skills and two characters, to be broken one field at a time.
struct Fixture {
    // Bash and Guard differ in every number, so a value read from the wrong entry or field is
    // likely to show up in the checks.
    Json skills = Json::parse(R"({"skills": [
        {"_name": "Bash", "_startChance": 12, "_chanceStep": 4, "_coeffDamage": 2, "_coeffDefense": 1,
         "_coeffRegen": 0, "_iconSprite": "emoji:💥"},
        {"_name": "Guard", "_startChance": 20, "_chanceStep": 5, "_coeffDamage": 1, "_coeffDefense": 0,
         "_coeffRegen": 1, "_iconSprite": "emoji:🧱"}]})");
    // The gaps are deliberate: Knight leaves out _skillChargesPerLevel and his Bash entry has
    // neither _showDelay nor fx, which exercises the defaults. Both characters list Bash, which
    // lets a test check that they share one record.
    Json characters = Json::parse(R"({"characters": [
        {"_name": "Knight", "_health": 6, "_healthStep": 2, "_damage": 4, "_armor": 2, "_experienceStep": 6,
         "_iconSprite": "emoji:🤺",
         "_skills": [{"skill": "Guard", "_showDelay": 0.5, "fx": {"color": [0.5, 0.25, 1], "count": 9, "emoji": "✨"}},
                     {"skill": "Bash"}]},
        {"_name": "Archer", "_health": 5, "_healthStep": 1, "_damage": 5, "_armor": 0, "_experienceStep": 8,
         "_skillChargesPerLevel": 3, "_iconSprite": "emoji:🧝", "_skills": [{"skill": "Bash"}]}]})");
};

// Each test writes its content files into its own temporary folder and then calls Load. GoogleTest
// builds a new fixture object for each test, so no file is left over from another one.
class ContentLoaderTest : public ::testing::Test {
protected:
    // Truncating lets a later call replace a file written earlier, which the raw-text cases rely
    // on. Binary mode keeps line ends as given, and the stream closes on return, so the text is on
    // disk before Load reads it.
    void Write(const char* file, const std::string& text) {
        std::ofstream out(_folder.Path() / file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    void Write(const Fixture& fixture) {
        Write(ContentLoader::SkillsFile, fixture.skills.dump(2));
        Write(ContentLoader::CharactersFile, fixture.characters.dump(2));
    }
    // A problem in the files surfaces here as a thrown ContentError, so callers that expect one
    // wrap this call in a try block.
    std::unique_ptr<GameContent> Load() { return ContentLoader(_folder.Path()).Load(); }
    // Spells the path as the loader does, folder joined with file name, so whole messages can be
    // compared and not just their endings.
    std::string PathOf(const char* file) const { return (_folder.Path() / file).string(); }

    testing_support::TempFolder _folder;
};

// Reads a field through the character's own member description, which gives one way to compare
// numbers, texts and lists. The value is returned by copy because the Members object ends with the
// call; the name must be one that the character describes.
platform::MemberJson Member(const CharacterDataSO& character, const char* name) {
    platform::Members members;
    character.DescribeMembers(members);
    return *members.Find(name);
}

TEST_F(ContentLoaderTest, ReadsEveryAuthoredValue) {
    testing_support::TestEngine engine;  // the records load their progress from its store
    Write(Fixture{});
    auto content = Load();

    ASSERT_EQ(content->Characters().size(), 2u);
    const CharacterDataSO& knight = *content->Characters()[0];
    // The value 1 for _skillChargesPerLevel is the default, as the fixture leaves it out for
    // Knight; Archer's explicit 3 is checked below. _skills comes out as the names of the skills,
    // in the order of the file.
    const std::pair<const char*, platform::MemberJson> knightFields[] = {
        {"_name", "Knight"}, {"_health", 6}, {"_healthStep", 2}, {"_damage", 4}, {"_armor", 2},
        {"_experienceStep", 6}, {"_skillChargesPerLevel", 1}, {"_iconSprite", "emoji:🤺"},
        {"_skills", platform::MemberJson{"Guard", "Bash"}},
    };
    for (const auto& [name, value] : knightFields) EXPECT_EQ(Member(knight, name), value) << name;
    EXPECT_EQ(Member(*content->Characters()[1], "_skillChargesPerLevel"), 3);

    const PlayerSkillTemplate& guard = *knight.Skills()[0];
    // Compares pointers, not values: the template must refer to the very record that FindSkill
    // returns, or progress loaded into one would not reach the other.
    EXPECT_EQ(guard.SkillData(), content->FindSkill("Guard"));
    EXPECT_FLOAT_EQ(guard.ShowDelay(), 0.5f);
    ASSERT_TRUE(guard.Effect().has_value());
    // The fixture gives three colour components, so the fourth, alpha, must be filled in as 1.
    EXPECT_EQ(guard.Effect()->color, (platform::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(guard.Effect()->count, 9);
    EXPECT_EQ(guard.Effect()->emoji, "✨");
    EXPECT_EQ(guard.Effect()->lifetime, platform::ParticleBurst{}.lifetime) << "unset settings keep the defaults";
    const PlayerSkillTemplate& bash = *knight.Skills()[1];
    // Bash's entry holds only the skill name, so the delay falls back to 0 and there is no effect
    // at all, rather than one with default settings.
    EXPECT_FLOAT_EQ(bash.ShowDelay(), 0);
    EXPECT_FALSE(bash.Effect().has_value());
    EXPECT_EQ(content->Characters()[1]->Skills()[0]->SkillData(), bash.SkillData()) << "one record per skill";

    SkillDataSO& guardRecord = *content->FindSkill("Guard");
    guardRecord.Load(progress::SavedProgress(engine.engine()));
    // Nothing is stored in the new engine, so the skill is at level 1: 20 + 5 x 1 = 25.
    EXPECT_EQ(guardRecord.TotalChance(), 25);
    EXPECT_EQ(guardRecord.CoeffDefense(), 0);
    EXPECT_EQ(guardRecord.CoeffRegen(), 1);
    EXPECT_EQ(guardRecord.IconSprite(), "emoji:🧱");

    const auto& cards = content->Catalogue().CardsPrefabs();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->CharacterData(), &knight) << "the catalogue follows characters.json";
    EXPECT_EQ(cards[1]->CharacterData(), content->FindCharacter("Archer"));
}

// Describes one way to spoil the content. A case sets either breakIt, which edits the valid
// fixture, or rawText, for contents that a Json object cannot hold, such as bad syntax or a
// repeated key.
struct BrokenCase {
    const char* name;
    const char* file;  // the file the message names
    std::function<void(Fixture&)> breakIt;
    const char* rawText;  // replaces `file` as written, when set
    // Compared in full, so changing the wording of a loader message means changing its row here
    // too.
    const char* message;  // after "<folder>/<file>: "
};
// Prints just the case name, since the function and the raw text would tell a reader of the test
// output little.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenContentTest : public ContentLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Starts from a valid fixture, applies one change, writes both files and expects Load to throw. As
// the rest stays valid, the message can only come from that change.
TEST_P(BrokenContentTest, StopsWithOneLineNamingFileAndField) {
    const BrokenCase& c = GetParam();
    Fixture fixture;
    // The raw-text cases pass nullptr, and calling an empty std::function would throw
    // std::bad_function_call.
    if (c.breakIt) c.breakIt(fixture);
    Write(fixture);
    // Has to follow Write(fixture), which would otherwise overwrite the raw text with the valid
    // file.
    if (c.rawText) Write(c.file, c.rawText);
    try {
        Load();
        // FAIL records the failure and returns from the test, so content that loads without an
        // error cannot pass unnoticed.
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), PathOf(c.file) + ": " + c.message);
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        // The error also carries the path by itself, without the field and message that what()
        // adds.
        EXPECT_EQ(error.File(), PathOf(c.file));
    }
}

const char* const kCharacters = ContentLoader::CharactersFile;
const char* const kSkills = ContentLoader::SkillsFile;

// Returns a reference into the fixture, so the table's lambdas edit it in place. The position
// matters: Knight is entry 0 and Archer entry 1, which is where characters[0] and characters[1] in
// the expected messages come from.
Json& Knight(Fixture& f) { return f.characters["characters"][0]; }
Json& Archer(Fixture& f) { return f.characters["characters"][1]; }

// Some rows guard less obvious slips. HugeNumber is 2^32, which would become 0 and pass the range
// check if it were cut to 32 bits first. BadJson counts lines and columns from 1: on its third
// line three spaces, the quoted key, the colon and a space fill 14 columns, so the brace is at 15.
// FieldWrittenTwice is raw text because a Json object keeps only one value per key. The last
// lambda turns each name into part of the test's name, so names must be unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"MissingField", kCharacters, [](Fixture& f) { Archer(f).erase("_damage"); }, nullptr,
                   "characters[1]._damage: missing (a whole number from 0 to 1000000)"},
        BrokenCase{"MissingSkillField", kSkills, [](Fixture& f) { f.skills["skills"][1].erase("_iconSprite"); },
                   nullptr, "skills[1]._iconSprite: missing (a text that is not empty)"},
        BrokenCase{"UnknownSkill", kCharacters, [](Fixture& f) { Archer(f)["_skills"][0]["skill"] = "Fireblast"; },
                   nullptr, "characters[1]._skills[0].skill: no skill named \"Fireblast\" in skills.json"},
        BrokenCase{"DuplicateCharacter", kCharacters, [](Fixture& f) { Archer(f)["_name"] = "Knight"; }, nullptr,
                   "characters[1]._name: \"Knight\" is already the name of characters[0]"},
        BrokenCase{"DuplicateSkill", kSkills, [](Fixture& f) { f.skills["skills"][1]["_name"] = "Bash"; }, nullptr,
                   "skills[1]._name: \"Bash\" is already the name of skills[0]"},
        BrokenCase{"TextForNumber", kCharacters, [](Fixture& f) { Knight(f)["_health"] = "6"; }, nullptr,
                   "characters[0]._health: must be a whole number from 0 to 1000000"},
        BrokenCase{"FractionForWholeNumber", kSkills, [](Fixture& f) { f.skills["skills"][0]["_startChance"] = 12.5; },
                   nullptr, "skills[0]._startChance: must be a whole number from 0 to 1000000"},
        BrokenCase{"NegativeStat", kCharacters, [](Fixture& f) { Knight(f)["_armor"] = -1; }, nullptr,
                   "characters[0]._armor: must be a whole number from 0 to 1000000"},
        BrokenCase{"ZeroExperienceStep", kCharacters, [](Fixture& f) { Archer(f)["_experienceStep"] = 0; }, nullptr,
                   "characters[1]._experienceStep: must be a whole number from 1 to 1000000"},
        BrokenCase{"NegativeExperienceStep", kCharacters, [](Fixture& f) { Knight(f)["_experienceStep"] = -6; },
                   nullptr, "characters[0]._experienceStep: must be a whole number from 1 to 1000000"},
        BrokenCase{"HugeNumber", kCharacters, [](Fixture& f) { Knight(f)["_health"] = 4294967296ll; }, nullptr,
                   "characters[0]._health: must be a whole number from 0 to 1000000"},
        BrokenCase{"UnknownField", kCharacters, [](Fixture& f) { Knight(f)["_helth"] = 6; }, nullptr,
                   "characters[0]._helth: unknown field of a character (expected one of: _name, _health, "
                   "_healthStep, _damage, _armor, _experienceStep, _skillChargesPerLevel, _iconSprite, _skills)"},
        BrokenCase{"UnknownSkillEntryField", kCharacters, [](Fixture& f) { Knight(f)["_skills"][1]["_showdelay"] = 1; },
                   nullptr,
                   "characters[0]._skills[1]._showdelay: unknown field of a character's skill (expected one of: "
                   "skill, _showDelay, fx)"},
        BrokenCase{"UnknownTopLevelList", kSkills, [](Fixture& f) { f.skills["skill"] = Json::array(); }, nullptr,
                   "skill: unknown field of the file (expected one of: skills)"},
        BrokenCase{"NegativeShowDelay", kCharacters, [](Fixture& f) { Knight(f)["_skills"][0]["_showDelay"] = -0.5; },
                   nullptr, "characters[0]._skills[0]._showDelay: must be a number from 0 to 60"},
        BrokenCase{"ColourOutOfRange", kCharacters,
                   [](Fixture& f) { Knight(f)["_skills"][0]["fx"]["color"] = Json{1, 2, 0}; }, nullptr,
                   "characters[0]._skills[0].fx.color: must be [r, g, b] or [r, g, b, a], each from 0 to 1"},
        BrokenCase{"SkillsNotAList", kCharacters, [](Fixture& f) { Archer(f)["_skills"] = "Bash"; }, nullptr,
                   "characters[1]._skills: must be a list"},
        BrokenCase{"SkillEntryNotAnObject", kCharacters, [](Fixture& f) { Archer(f)["_skills"][0] = "Bash"; }, nullptr,
                   "characters[1]._skills[0]: must be an object"},
        BrokenCase{"NameThatCannotBeAFileName", kCharacters, [](Fixture& f) { Knight(f)["_name"] = "Sir/Knight"; },
                   nullptr,
                   "characters[0]._name: must be usable in a file name (no '/', '\\', '..' or control characters)"},
        BrokenCase{"EmptyName", kSkills, [](Fixture& f) { f.skills["skills"][0]["_name"] = ""; }, nullptr,
                   "skills[0]._name: must be a text that is not empty"},
        BrokenCase{"NoCharacters", kCharacters, [](Fixture& f) { f.characters["characters"] = Json::array(); },
                   nullptr, "characters: must list at least one character"},
        BrokenCase{"TopLevelNotAnObject", kCharacters, nullptr, "[]", "must be an object"},
        BrokenCase{"BadJson", kCharacters, nullptr, "{\"characters\": [\n  {\"_name\": \"Knight\",\n   \"_health\": }\n]}",
                   "line 3, column 15: not valid JSON (syntax error while parsing value - unexpected '}'; expected "
                   "'[', '{', or a literal)"},
        BrokenCase{"EmptyFile", kSkills, nullptr, "",
                   "line 1, column 1: not valid JSON (syntax error while parsing value - unexpected end of input; "
                   "expected '[', '{', or a literal)"},
        BrokenCase{"FieldWrittenTwice", kSkills, nullptr,
                   R"({"skills": [{"_name": "Bash", "_startChance": 12, "_chanceStep": 4, "_coeffDamage": 2,
                       "_coeffDefense": 1, "_coeffRegen": 0, "_iconSprite": "emoji:💥"},
                      {"_name": "Guard", "_startChance": 20, "_chanceStep": 5, "_coeffDamage": 1,
                       "_coeffDefense": 0, "_coeffDamage": 3, "_coeffRegen": 1, "_iconSprite": "emoji:🧱"}]})",
                   "skills[1]._coeffDamage: written twice"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ContentLoaderTest, MissingFileIsNamed) {
    // Only the characters file is absent and the skills file is valid, so the message must name
    // the absent one.
    Write(ContentLoader::SkillsFile, Fixture{}.skills.dump());
    try {
        Load();
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), PathOf(ContentLoader::CharactersFile) + ": cannot be read");
    }
}

// --- The game's own content.

class GameContentTest : public ::testing::Test {
protected:
    std::unique_ptr<GameContent> _content = ContentLoader().Load();  // before the engine: outlives it
    testing_support::TestEngine _engine;
};

TEST_F(GameContentTest, EveryCharacterHasAPortraitTwoSkillsAndACard) {
    // A lower bound and not an exact count, so adding characters does not break the test.
    ASSERT_GE(_content->Characters().size(), 8u);
    std::set<const SkillDataSO*> distinctSkills;
    for (const auto& character : _content->Characters()) {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with "emoji:".
        EXPECT_EQ(character->IconSprite().rfind("emoji:", 0), 0u) << character->Name();
        EXPECT_EQ(character->Skills().size(), 2u) << character->Name();
        // Collects record pointers, so a skill listed by two characters counts once.
        for (const PlayerSkillTemplate* skill : character->Skills()) distinctSkills.insert(skill->SkillData());
        const PlayerCardTemplate* card = _content->Catalogue().GetCardPrefabByName(character->Name());
        ASSERT_NE(card, nullptr) << character->Name();
        EXPECT_EQ(card->CharacterData(), character.get());
    }
    EXPECT_GE(distinctSkills.size(), 10u);
    // The loop found a card for each character; equal sizes add that the catalogue holds no
    // further cards.
    EXPECT_EQ(_content->Catalogue().CardsPrefabs().size(), _content->Characters().size());
}

// A skill starts rare (a few percent at its first level) and rises a point an upgrade, so that
// its upgrades keep buying something for hundreds of levels (tests/content/BalanceRulesTest).
TEST_F(GameContentTest, SkillChancesStartBetweenThreeAndTenPercent) {
    for (const auto& skill : _content->Skills()) {
        // The engine's store is empty, so each skill loads at level 1 and its total is the start
        // chance plus one step. A skill authored with start 10 and step 1 would give 11 and fail
        // the upper bound.
        skill->Load(progress::SavedProgress(_engine.engine()));
        EXPECT_GE(skill->TotalChance(), 3) << skill->Name();
        EXPECT_LE(skill->TotalChance(), 10) << skill->Name();
    }
}

// The starters, first in the catalogue, against the first enemies (the Bats: health 3, damage 2,
// armor 0) under the fight rule: a blow deals the attacker's damage less the defender's armor,
// never less than 0, and both blows of a fight land at once. Alone, a starter clears the first
// level (six Bats at most are met in its three rows) but not much more: every Bat hurts.
TEST_F(GameContentTest, StartersBeatEarlyEnemiesAndSurviveSixToNineFights) {
    const auto& cards = _content->Catalogue().CardsPrefabs();
    ASSERT_GE(cards.size(), 2u);
    EXPECT_EQ(cards[0]->CharacterData()->Name(), "Knight");
    EXPECT_EQ(cards[1]->CharacterData()->Name(), "Archer");
    for (int i = 0; i < 2; ++i) {
        CharacterDataSO& starter = *cards[i]->CharacterData();
        starter.Load(progress::SavedProgress(_engine.engine()));
        // The 0 is the Bat's armor, and the 2 on the next line is its damage.
        int dealt = std::max(0, starter.CurrentDamage() - 0);
        int taken = std::max(0, 2 - starter.CurrentArmor());
        // Has to end the test on failure, because dealt is the divisor below.
        ASSERT_GT(dealt, 0) << starter.Name();
        ASSERT_GT(taken, 0) << starter.Name() << ": a Bat that cannot hurt";
        // Whole-number division rounded up, for a Bat of 3 health: 4 damage gives 6 / 4 = 1 blow,
        // 2 damage gives 4 / 2 = 2 blows, and 1 damage gives 3.
        int hitsPerEnemy = (3 + dealt - 1) / dealt;
        EXPECT_LE(hitsPerEnemy, 2) << starter.Name();
        int health = starter.TotalHealth();
        int enemiesBeaten = 0;
        // A fight counts only if the starter ends it above 0 health. With 2 taken per fight, 14
        // health lasts 6 fights, since a seventh would leave exactly 0. The cap of 10 lies one
        // above the allowed 9, so a starter that is too strong stops the loop and fails the check.
        while (health - taken * hitsPerEnemy > 0 && enemiesBeaten < 10) {
            health -= taken * hitsPerEnemy;
            ++enemiesBeaten;
        }
        EXPECT_GE(enemiesBeaten, 6) << starter.Name();
        EXPECT_LE(enemiesBeaten, 9) << starter.Name();
    }
}

}  // namespace

namespace {

// Text from outside never crashes the loader: a number beyond double range and nesting past the
// limit each stop it with one line naming the file.
TEST(ContentTextLimits, NumbersBeyondRangeAndDeepNestingNameTheFile) {
    // Each pair holds a text and the beginning of the expected message. The 100000 brackets are
    // never closed, yet the message must name the skills field. The 70 brackets are closed, so
    // that text is well-formed JSON and is still refused.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"skills": [{"_startChance": 1e999}]})", "skills.json: not valid JSON (number overflow parsing '1e999')"},
        {"{\"skills\": " + std::string(100000, '['), "skills.json: skills"},
        {"{\"skills\": [{\"x\": " + std::string(70, '[') + std::string(70, ']') + "}]}", "skills.json: skills[0].x"},
    };
    for (const auto& [text, starts] : cases) {
        try {
            // Takes the texts directly, so the error names the bare file and no folder. The second
            // text lists no characters either, so the skills have to be reported first for the
            // checks below to hold.
            content::ContentLoader::LoadTexts(text, "{}");
            // Unlike FAIL this does not return, so the remaining cases still run; the cut to 40
            // characters keeps the long run of brackets out of the output.
            ADD_FAILURE() << "loaded: " << text.substr(0, 40);
        } catch (const content::ContentError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, starts.size()), starts) << error.what();
            EXPECT_EQ(error.File(), "skills.json");
        }
    }
}

}  // namespace
