// The members every kind declares with DECK_MEMBERS, read on what the game really builds: each
// scene of the build list and the runner's test scene, and a won level with the copies its
// templates make (cards, skills, labels, collection cards). For every behaviour met: the names are
// unique and shaped as their kind says, every scene-set field refers to something, and every
// member answers `get` through the runner with the value the declaration gives. The content
// records (characters, skills, the catalogue) are read from the game's content.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/LogPrinter.h"
#include "app/ScriptRunner.h"
#include "app/TestScene.h"
#include "battle/AllCardsSO.h"
#include "battle/CharacterDataSO.h"
#include "battle/SkillDataSO.h"
#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "scenes/GameSceneList.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace {

using platform::Behaviour;
using platform::MemberJson;
using platform::MemberKind;
using platform::Members;
using platform::Node;

std::string Compact(const MemberJson& value) {
    return value.dump(-1, ' ', false, MemberJson::error_handler_t::replace);
}

// What is wrong with the names of one list of members ("" when nothing is): a name declared twice
// (a derived kind repeating its base's), or a name that does not look like its kind.
std::string NameFaults(const Members& members) {
    std::string faults;
    std::set<std::string> seen;
    for (const platform::Member& member : members.All()) {
        const std::string& name = member.name;
        if (!seen.insert(name).second) faults += " '" + name + "' twice;";
        bool identifier = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
        for (char c : name) identifier = identifier && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!identifier) faults += " '" + name + "' is no identifier;";
        switch (member.kind) {
            case MemberKind::Field:
            case MemberKind::SceneField:
                if (!name.starts_with('_')) faults += " field '" + name + "' lacks the leading _;";
                break;
            case MemberKind::Property:
            case MemberKind::Event:
                if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0])))
                    faults += " property '" + name + "' does not start with a capital;";
                break;
            case MemberKind::Shown:
                break;
        }
    }
    return faults;
}

class MemberDeclarations : public ::testing::Test {
protected:
    MemberDeclarations() {
        platform::Random::Seed(3);
        scenes::RegisterGameScenes(_engine);
        _engine.RegisterScene(std::string(app::AutomationTestSceneName), app::BuildAutomationTestScene);
    }

    // Runs script lines with the runner; the answers and log lines it printed.
    std::string Run(const std::string& script) {
        std::ostringstream out, err;
        {
            app::LogPrinter printer(out);
            app::ScriptRunner runner(_engine, _driver, app::RunnerSettings{60, {}}, out, err);
            EXPECT_EQ(runner.Run(script), app::ScriptRunner::ExitOk) << err.str();
        }
        return out.str();
    }

    // Checks every behaviour of the loaded scenes, inactive objects included; `when` names the
    // moment in failure messages.
    void CheckEveryBehaviour(const std::string& when) {
        std::string gets, expected;
        _engine.ForEachNode(
            [&](Node& node) {
                for (auto& behaviour : node.Behaviours()) {
                    Members members;
                    behaviour->DescribeMembers(members);
                    std::string kind(behaviour->TypeName());
                    _kindsMet.insert(kind);
                    std::string where = when + ": " + kind + " at " + node.Path();
                    EXPECT_EQ(NameFaults(members), "") << where;
                    for (const platform::Member& member : members.All())
                        if (member.kind == MemberKind::SceneField) ExpectSet(member, where);
                    // The runner reads `@PATH.Kind.member` on the first behaviour of that kind.
                    if (FirstOfKind(node, kind) != behaviour.get()) continue;
                    if (node.Path().find('.') != std::string::npos) continue;  // a dot would end the selector
                    for (const platform::Member& member : members.All()) {
                        std::string reference = "@" + node.Path() + "." + kind + "." + member.name;
                        gets += "get " + reference + "\n";
                        expected += reference + " = " + Compact(member.value) + "\n";
                    }
                }
            },
            true);
        ASSERT_FALSE(gets.empty()) << when;
        ExpectSameLines(Run(gets), expected, when);
    }

    // Names only the lines that differ, so one wrong member does not print every answer.
    static void ExpectSameLines(const std::string& answered, const std::string& expected, const std::string& when) {
        std::istringstream answers(answered), wanted(expected);
        std::string answer, want;
        int differences = 0;
        while (std::getline(wanted, want)) {
            if (!std::getline(answers, answer)) answer = "(no answer)";
            if (answer != want && ++differences <= 10) ADD_FAILURE() << when << ": " << answer << "\n  declared: " << want;
        }
        EXPECT_EQ(differences, 0) << when;
        EXPECT_FALSE(std::getline(answers, answer)) << when << ": more answers than members, first: " << answer;
    }

    static void ExpectSet(const platform::Member& member, const std::string& where) {
        EXPECT_FALSE(member.value.is_null()) << where << ": " << member.name << " is not set";
        if (!member.value.is_array()) return;
        EXPECT_FALSE(member.value.empty()) << where << ": " << member.name << " is empty";
        for (const MemberJson& item : member.value)
            EXPECT_FALSE(item.is_null()) << where << ": " << member.name << " holds a gap";
    }

    static const Behaviour* FirstOfKind(const Node& node, const std::string& kind) {
        for (auto& behaviour : node.Behaviours())
            if (behaviour->IsKind(kind)) return behaviour.get();
        return nullptr;
    }

    testing_support::TempFolder _folder;
    platform::Engine _engine{platform::EngineConfig{_folder.Path() / "data", _folder.Path() / "prefs"}};
    app::HeadlessDriver _driver{60};
    std::set<std::string> _kindsMet;
};

TEST_F(MemberDeclarations, EveryBuiltSceneAnswersAsItDeclares) {
    std::vector<std::string_view> scenes(shell::scene_names::BuildList.begin(), shell::scene_names::BuildList.end());
    scenes.push_back(app::AutomationTestSceneName);
    for (std::string_view scene : scenes) {
        Run("load " + std::string(scene) + "\nframes 2\n");
        CheckEveryBehaviour(std::string(scene));
    }
}

// The first level won with two cards: the field's money, bonus and enemy cards, the player's
// cards and skills, then the win window's labels and the collection popup's cards.
TEST_F(MemberDeclarations, TemplatesCopiesInAWonLevelAnswerAsTheyDeclare) {
    const std::string cards = "@" + std::string(shell::scene_names::Game) + "/Field/Cards/";
    Run("set-store deckCard_0 \"Knight\"\nset-store deckCard_1 \"Archer\"\n"
        "set-store total_level_ 2\nset-store current_leve_ 0\n"
        "load " + std::string(shell::scene_names::Game) + "\n"
        "frames 1\ntap StartWindow\nwait 0.3\ntap PlayerCard\nwait 0.3\ntap MoneyCard\nwait 1.5\n");
    CheckEveryBehaviour("mid-level");
    // The second row's first Bat (the third made), come to the front: the Knight's 4 kill its 4.
    Run("tap PlayerCard\nwait 0.3\ntap " + cards + "Bat[2]\nwait 1.5\n"
        "tap PlayerCard\nwait 0.3\ntap " + cards + "Scroll\nwait 9\n");
    CheckEveryBehaviour("level won");
    for (const char* kind : {"PlayerCard", "PlayerSkill", "EnemyCard", "MoneyCard", "BonusCard", "CollectionCard"})
        EXPECT_TRUE(_kindsMet.contains(kind)) << "the walk never met a " << kind;
}

TEST(MemberDeclarationsOfRecords, ContentRecordsDeclareWellShapedNames) {
    testing_support::TestEngine engine;  // the records load their progress from its store
    auto content = content::ContentLoader(DECK_CONTENT_DIR).Load();
    auto check = [](const auto& record, const std::string& what) {
        Members members;
        record.DescribeMembers(members);
        EXPECT_FALSE(members.All().empty()) << what;
        EXPECT_EQ(NameFaults(members), "") << what;
    };
    for (const auto& character : content->Characters()) check(*character, character->Name());
    for (const auto& skill : content->Skills()) check(*skill, skill->Name());
    check(content->Catalogue(), "the catalogue");
}

// The faults the checks above look for are found.
TEST(MemberDeclarationsOfRecords, NameFaultsFindsRepeatsAndMisshapenNames) {
    struct Case {
        std::vector<std::pair<std::string, MemberKind>> members;
        bool faulty;
    };
    const Case cases[] = {
        {{{"_lives", MemberKind::Field}, {"Lives", MemberKind::Property}, {"text", MemberKind::Shown}}, false},
        {{{"_lives", MemberKind::Field}, {"_lives", MemberKind::SceneField}}, true},
        {{{"lives", MemberKind::Field}}, true},
        {{{"_lives", MemberKind::Property}}, true},
        {{{"covered", MemberKind::Event}}, true},
        {{{"two words", MemberKind::Shown}}, true},
    };
    for (const Case& c : cases) {
        Members members;
        for (const auto& [name, kind] : c.members) members.Add(name, kind, 0);
        EXPECT_EQ(!NameFaults(members).empty(), c.faulty) << c.members.front().first;
    }
}

}  // namespace
