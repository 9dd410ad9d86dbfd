// The rules the shipped content keeps so that the game stays worth playing at every level (the
// numbers themselves are tuned with tools/balance.sh; docs/balance.md says how). Enemies grow with
// the completed levels T (health + T/2..T, damage and armor x (1 + T/3)), so what holds for the
// authored numbers holds at every T:
//   - every row holds a card a starter gets past at every level: a pick-up, or an enemy of armor 0
//     (armor 0 stays 0, and every hero deals damage), and every preset but the first (which
//     teaches the moves) has a row of enemies only;
//   - every enemy deals damage (a starter has no armor), so every fight can hurt both sides;
//   - a boss grows like every enemy and tops its level: more health and damage, at least the armor
//     of every other enemy of its preset;
//   - no skill cancels or raises the damage taken (survival is health and healing), every skill
//     helps when it fires, and its chance stays below certain for its first 90 levels;
//   - every skill belongs to one character, and every character after the starters arrives
//     stronger than the one before it on the collection track, both by the sum of its first
//     level's numbers and by what it is worth in a fight at that level ((health + armor) x
//     damage, as the bot weighs a card), so that each new character is worth a deck place.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/FieldContent.h"
#include "content/FieldContentLoader.h"

namespace {

using battle::FieldCardKind;
using battle::FieldCardValues;
using content::FieldContent;
using content::FieldContentLoader;
using Json = nlohmann::json;

Json ReadData(const std::string& name) {
    std::ifstream in(std::string(DECK_CONTENT_DIR) + "/" + name);
    return Json::parse(in);
}

class BalanceRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { field = new FieldContent(FieldContentLoader::Load(DECK_CONTENT_DIR)); }
    static void TearDownTestSuite() {
        delete field;
        field = nullptr;
    }
    static inline FieldContent* field = nullptr;
};

TEST_F(BalanceRulesTest, EveryPresetHasAFightAndEveryRowAWayPast) {
    const auto& presets = field->levels.LevelPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        int fights = 0;
        const auto& rows = presets[i].CardsPrefabs();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            bool allEnemies = true, wayPast = false;
            for (int s = 0; s < 3; ++s) {
                const FieldCardValues& v = rows[r].GetCard(s)->Values();
                const bool enemy = v.kind == FieldCardKind::Enemy;
                allEnemies = allEnemies && enemy;
                wayPast = wayPast || !enemy || v.armor == 0;
                if (enemy) {
                    EXPECT_GE(v.damage, 1) << "level " << i + 1 << ", row " << r << ": an enemy that never hurts";
                }
            }
            fights += allEnemies;
            EXPECT_TRUE(wayPast) << "level " << i + 1 << ", row " << r << ": every card is armored";
        }
        // The first level teaches the moves (the tutorial's coins, a bonus, experience): a pick-up
        // in every row. Every other level holds a fight.
        if (i > 0) {
            EXPECT_GE(fights, 1) << "level " << i + 1 << " can be won without a fight";
        }
    }
}

TEST_F(BalanceRulesTest, EveryBossGrowsAndTopsItsLevel) {
    int bosses = 0;
    for (const auto& preset : field->levels.LevelPresets()) {
        const FieldCardValues* boss = nullptr;
        int health = 0, damage = 0, armor = 0;
        for (const auto& row : preset.CardsPrefabs())
            for (int s = 0; s < 3; ++s) {
                const FieldCardValues& v = row.GetCard(s)->Values();
                if (v.kind != FieldCardKind::Enemy) continue;
                if (v.showsAsBoss) {
                    boss = &v;
                    continue;
                }
                health = std::max(health, v.livesCount);
                damage = std::max(damage, v.damage);
                armor = std::max(armor, v.armor);
            }
        if (!boss) continue;
        ++bosses;
        SCOPED_TRACE(fmt::format("{0}: {1}/{2}/{3} against {4}/{5}/{6}", boss->title, boss->livesCount, boss->damage,
                                 boss->armor, health, damage, armor));
        EXPECT_FALSE(boss->isBoss) << "a boss that keeps its numbers falls behind once the presets repeat";
        EXPECT_GT(boss->livesCount, health);
        EXPECT_GT(boss->damage, damage);
        EXPECT_GE(boss->armor, armor);
    }
    EXPECT_EQ(bosses, 3);
}

TEST(BalanceRulesSkillsTest, EverySkillHelpsWhenItFiresAndStaysUncertainForLong) {
    const Json skills = ReadData("skills.json");
    for (const Json& skill : skills["skills"]) {
        SCOPED_TRACE(skill["_name"].get<std::string>());
        EXPECT_EQ(skill["_coeffDefense"], 1) << "0 makes a card untouchable, 2 makes an upgrade a loss";
        EXPECT_GE(skill["_coeffDamage"].get<int>(), 1);
        EXPECT_TRUE(skill["_coeffDamage"].get<int>() > 1 || skill["_coeffRegen"].get<int>() > 0) << "does nothing";
        EXPECT_GE(skill["_chanceStep"].get<int>(), 1) << "an upgrade must buy something";
        EXPECT_LT(skill["_startChance"].get<int>() + 90 * skill["_chanceStep"].get<int>(), 99);
    }
}

TEST(BalanceRulesSkillsTest, EverySkillBelongsToOneCharacterAndLaterCharactersArriveStronger) {
    const Json characters = ReadData("characters.json")["characters"];
    std::map<std::string, std::string> owner;
    int previous = 0;
    long long previousWorth = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Json& c = characters[i];
        const std::string name = c["_name"];
        for (const Json& skill : c["_skills"]) {
            const auto [at, added] = owner.emplace(skill["skill"].get<std::string>(), name);
            EXPECT_TRUE(added) << skill["skill"] << " of " << name << " is already " << at->second << "'s";
        }
        const int strength = c["_health"].get<int>() + c["_healthStep"].get<int>() + c["_damage"].get<int>() +
                             c["_armor"].get<int>();
        // Its card at level 1: the authored health plus one step, its damage and armor.
        const long long worth =
            static_cast<long long>(c["_health"].get<int>() + c["_healthStep"].get<int>() + c["_armor"].get<int>()) *
            c["_damage"].get<int>();
        if (i < 2) {
            EXPECT_EQ(c["_armor"], 0) << name << ": a starter feels every enemy's blow";
            EXPECT_GE(c["_damage"].get<int>(), 1) << name;
        } else {
            EXPECT_GT(strength, previous) << name << " arrives weaker than the character before it";
            EXPECT_GT(worth, previousWorth) << name << " arrives worth less in a fight than the character before it";
        }
        previous = std::max(previous, strength);
        previousWorth = std::max(previousWorth, worth);
    }
}

}  // namespace
