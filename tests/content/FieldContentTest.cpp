// The field content: the game's own field cards and level presets, what the loader reads from a
// small fixture, and the one-line message for each kind of broken file.
#include "content/FieldContentLoader.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/EnemyCard.h"
#include "battle/FieldCardGrowth.h"
#include "battle/MoneyCard.h"
#include "content/ContentError.h"
#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scenes/FieldCardLook.h"
#include "support/TestEngine.h"

using battle::BonusCard;
using battle::BonusCardType;
using battle::Card;
using battle::EnemyCard;
using battle::FieldCardKind;
using battle::FieldCardValues;
using battle::LevelData;
using battle::MoneyCard;

namespace {

using Json = nlohmann::ordered_json;
using content::ContentError;
using content::FieldContent;
using content::FieldContentLoader;

// A valid set of four field cards and three levels, to be broken one field at a time.
struct Fixture {
    // The tests reach cards by index, so the order is fixed: 0 Bat, 1 Dragon, 2 Potion, 3 Chest.
    // Dragon leaves out damage, armor and exp so that the enemy defaults show, and Potion's color
    // has three numbers so that the alpha has to be filled in.
    Json cards = Json::parse(R"({"cards": [
        {"name": "Bat", "kind": "enemy", "title": "Bat", "face": "emoji:🦇", "_livesCount": 4, "_damage": 3,
         "_armor": 1, "_exp": 2},
        {"name": "Dragon", "kind": "enemy", "face": "emoji:🐉", "_livesCount": 30, "_isBoss": true},
        {"name": "Potion", "kind": "bonus", "face": "emoji:🧪", "_cardType": "Lives", "_value": 1,
         "_pickFX": {"color": [1, 0.4, 0.5], "count": 9, "emoji": "💖"}},
        {"name": "Chest", "kind": "money", "face": "emoji:🧰", "_cost": 12, "_moneyFX": {"count": 20}}]})");
    // Every name in the rows has to match a card above, or the load fails. Level 0 alone has a
    // finish card, level 1 has a fourth row of Dragons, and level 2 has just the three rows a
    // level needs, so taking one away breaks it.
    Json levels = Json::parse(R"({"levels": [
        {"_backgroundSprite": "bg_meadow", "_finishCardSprite": "finish_chest",
         "rows": [["Bat", "Potion", "Bat"], ["Bat", "Chest", "Bat"], ["Bat", "Bat", "Bat"]]},
        {"_backgroundSprite": "bg_forest",
         "rows": [["Bat", "Bat", "Bat"], ["Bat", "Bat", "Bat"], ["Bat", "Bat", "Bat"], ["Dragon", "Dragon", "Dragon"]]},
        {"_backgroundSprite": "bg_caves", "rows": [["Bat", "Bat", "Bat"], ["Bat", "Bat", "Bat"], ["Bat", "Bat", "Bat"]]}]})");

    // Both documents are written out to text afresh on each call, so a test can load, edit the
    // JSON and load again. The result keeps no tie to the fixture.
    FieldContent Load() const { return FieldContentLoader::LoadTexts(cards.dump(), levels.dump()); }
};

// "boss" draws a card as its level's boss while it grows like every enemy; "_isBoss" keeps its
// numbers (and is drawn as a boss too).
TEST(FieldContentTest, ABossThatGrowsIsABossToTheEyeOnly) {
    Fixture fixture;
    fixture.cards["cards"][0]["boss"] = true;
    const FieldContent field = fixture.Load();
    const FieldCardValues& bat = field.FindCard("Bat")->Values();
    EXPECT_TRUE(bat.showsAsBoss);
    EXPECT_FALSE(bat.isBoss);
    // The field takes a JSON true or false only. The number 1 is refused rather than read as true.
    fixture.cards["cards"][0]["boss"] = 1;
    EXPECT_THROW(fixture.Load(), ContentError);
}

TEST(FieldContentTest, RepeatFromNamesTheFirstPresetThatComesRoundAgain) {
    Fixture fixture;
    {
        // With three presets, index 3 is the first one past the end. The addresses are compared,
        // so the repeat has to hand back the very same preset and not an equal copy.
        const FieldContent field = fixture.Load();  // absent: every preset repeats
        EXPECT_EQ(field.levels.TryGetLevelData(3), &field.levels.LevelPresets()[0]);
    }
    // Now only presets 1 and 2 come round again: index 3 gives preset 1 and index 4 gives preset
    // 2, while preset 0 is played once.
    fixture.levels["repeatFrom"] = 1;
    const FieldContent field = fixture.Load();
    EXPECT_EQ(field.levels.TryGetLevelData(3), &field.levels.LevelPresets()[1]);
    EXPECT_EQ(field.levels.TryGetLevelData(4), &field.levels.LevelPresets()[2]);
    fixture.levels["repeatFrom"] = 3;  // there is no fourth preset
    EXPECT_THROW(fixture.Load(), ContentError);
}

TEST(FieldContentTest, FixtureLoadsEveryValue) {
    // The temporary fixture is gone after this line. That is fine because the content was built
    // from text and is returned by value.
    const FieldContent field = Fixture().Load();
    ASSERT_EQ(field.cards.size(), 4u);
    const FieldCardValues& bat = field.FindCard("Bat")->Values();
    EXPECT_EQ(bat.kind, FieldCardKind::Enemy);
    EXPECT_EQ(bat.face, "emoji:🦇");
    EXPECT_EQ(bat.title, "Bat");
    EXPECT_EQ(bat.livesCount, 4);
    EXPECT_EQ(bat.damage, 3);
    EXPECT_EQ(bat.armor, 1);
    EXPECT_EQ(bat.exp, 2);
    EXPECT_FALSE(bat.isBoss);
    EXPECT_FALSE(bat.showsAsBoss);
    const FieldCardValues& dragon = field.FindCard("Dragon")->Values();
    EXPECT_TRUE(dragon.isBoss);
    EXPECT_TRUE(dragon.showsAsBoss) << "a card that keeps its numbers is a boss";
    EXPECT_EQ(dragon.livesCount, 30);
    EXPECT_EQ(dragon.damage, 3);  // the enemy defaults where the template sets nothing
    EXPECT_EQ(dragon.armor, 2);
    EXPECT_EQ(dragon.exp, 2);
    const FieldCardValues& potion = field.FindCard("Potion")->Values();
    EXPECT_EQ(potion.cardType, BonusCardType::Lives);
    EXPECT_EQ(potion.value, 1);
    // This has to be an ASSERT: the lines below read through the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(potion.effect);
    EXPECT_EQ(potion.effect->count, 9);
    EXPECT_EQ(potion.effect->emoji, "💖");
    // The fixture gives [1, 0.4, 0.5], and the missing fourth number becomes an alpha of 1. The
    // comparison is exact, so 0.4 has to end up as the same float as 0.4f.
    EXPECT_EQ(potion.effect->color, (platform::Color{1, 0.4f, 0.5f, 1}));
    const FieldCardValues& chest = field.FindCard("Chest")->Values();
    EXPECT_EQ(chest.cost, 12);
    ASSERT_TRUE(chest.effect);
    EXPECT_EQ(chest.effect->count, 20);

    ASSERT_EQ(field.levels.LevelPresets().size(), 3u);
    const LevelData& first = *field.levels.TryGetLevelData(0);
    EXPECT_EQ(first.BackgroundSprite(), "bg_meadow");
    // Comparing with a filled optional checks both that the sprite is present and what it says.
    // Level 1, which leaves the field out, has to give an empty optional instead of an empty text.
    EXPECT_EQ(first.FinishCardSprite(), std::optional<std::string>("finish_chest"));
    ASSERT_EQ(first.CardsPrefabs().size(), 3u);
    // Pointers are compared here: a row refers to the same card object that FindCard returns, so
    // the levels depend on the cards staying alive at their addresses.
    EXPECT_EQ(first.CardsPrefabs()[0].GetCard(1), field.FindCard("Potion"));
    EXPECT_EQ(first.CardsPrefabs()[1].GetCard(1), field.FindCard("Chest"));
    EXPECT_FALSE(field.levels.TryGetLevelData(1)->FinishCardSprite());
    EXPECT_EQ(field.levels.TryGetLevelData(1)->CardsPrefabs()[3].GetCard(2), field.FindCard("Dragon"));
}

// Each broken fixture stops the load with one line naming the file and the field.
TEST(FieldContentTest, BrokenContentNamesFileAndField) {
    // Each expected message is one of these prefixes, then the path to the field with indices
    // counted from zero, then the complaint.
    const std::string cards = "content/data/fieldcards.json: ";
    const std::string levels = "content/data/levels.json: ";
    // The function breaks a valid fixture in one place, and the message is the whole text
    // expected, not just its start.
    struct Case {
        std::function<void(Fixture&)> breakIt;
        std::string message;
    };
    // Some breaks spoil the levels as well: emptying the card list or renaming Chest to Bat leaves
    // rows that name missing cards. The expected message is still the one about the cards, so the
    // loader has to check the cards before it resolves the rows. The fields allowed depend on the
    // kind, which is why "_cost" is unknown on an enemy. Health starts at 1, while damage and
    // armor may be 0. The value 4294967296 is 2 to the power 32, too large for a 32-bit integer,
    // and gets the same range message as 0.
    const std::vector<Case> cases = {
        {[](Fixture& f) { f.levels["levels"][1]["rows"][2][1] = "Goblin"; },
         levels + "levels[1].rows[2][1]: no field card named \"Goblin\""},
        {[](Fixture& f) { f.levels["levels"][0]["rows"][1] = Json::array(); },
         levels + "levels[0].rows[1]: empty row"},
        {[](Fixture& f) { f.levels["levels"][0]["rows"][1] = Json::array({"Bat", "Bat"}); },
         levels + "levels[0].rows[1]: 2 cards; a row holds 3"},
        {[](Fixture& f) { f.levels["levels"][2]["rows"].erase(0); },
         levels + "levels[2].rows: 2 rows; a level needs at least 3"},
        {[](Fixture& f) { f.levels["levels"][2]["rows"][0][0] = 5; },
         levels + "levels[2].rows[0][0]: must be a field card name"},
        {[](Fixture& f) { f.levels["levels"][1]["_background"] = "bg"; },
         levels + "levels[1]._background: unknown field of a level (expected one of: _backgroundSprite, "
                  "_finishCardSprite, rows)"},
        {[](Fixture& f) { f.levels["levels"][2].erase("_backgroundSprite"); },
         levels + "levels[2]._backgroundSprite: missing (a text that is not empty)"},
        {[](Fixture& f) { f.levels["levels"] = Json::array(); }, levels + "levels: must list at least one level"},
        {[](Fixture& f) { f.cards["cards"] = Json::array(); }, cards + "cards: must list at least one field card"},
        {[](Fixture& f) { f.cards["cards"][3]["name"] = "Bat"; },
         cards + "cards[3].name: \"Bat\" is already the name of cards[0]"},
        {[](Fixture& f) { f.cards["cards"][0]["_lives"] = 3; },
         cards + "cards[0]._lives: unknown field of an enemy card (expected one of: name, kind, title, face, "
                 "_livesCount, _damage, _armor, _exp, _isBoss, boss)"},
        {[](Fixture& f) { f.cards["cards"][0]["_cost"] = 3; },
         cards + "cards[0]._cost: unknown field of an enemy card (expected one of: name, kind, title, face, "
                 "_livesCount, _damage, _armor, _exp, _isBoss, boss)"},
        {[](Fixture& f) { f.cards["cards"][3]["_moneyFX"]["sparkle"] = 1; },
         cards + "cards[3]._moneyFX.sparkle: unknown field of an effect (expected one of: color, count, speed, "
                 "lifetime, size, gravity, spreadAngle, emoji)"},
        {[](Fixture& f) { f.cards["cards"][1]["kind"] = "boss"; },
         cards + "cards[1].kind: unknown kind \"boss\" (enemy, bonus or money)"},
        {[](Fixture& f) { f.cards["cards"][2]["_cardType"] = "Mana"; },
         cards + "cards[2]._cardType: unknown bonus type \"Mana\" (None, Lives, Damage or Exp)"},
        {[](Fixture& f) { f.cards["cards"][0]["_livesCount"] = 0; },
         cards + "cards[0]._livesCount: must be a whole number from 1 to 1000000"},
        {[](Fixture& f) { f.cards["cards"][1]["_livesCount"] = 4294967296ll; },
         cards + "cards[1]._livesCount: must be a whole number from 1 to 1000000"},
        {[](Fixture& f) { f.cards["cards"][0]["_armor"] = -1; },
         cards + "cards[0]._armor: must be a whole number from 0 to 1000000"},
        {[](Fixture& f) { f.cards["cards"][0]["_damage"] = 2.5; },
         cards + "cards[0]._damage: must be a whole number from 0 to 1000000"},
        {[](Fixture& f) { f.cards["cards"][1]["_isBoss"] = "yes"; }, cards + "cards[1]._isBoss: must be true or false"},
        {[](Fixture& f) { f.cards["cards"][2].erase("face"); },
         cards + "cards[2].face: missing (a text that is not empty)"},
        {[](Fixture& f) { f.cards["cards"][2]["_pickFX"]["color"] = Json::array({1, 2, 0}); },
         cards + "cards[2]._pickFX.color: must be [r, g, b] or [r, g, b, a], each from 0 to 1"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(fmt::format("case {0}", i));
        // A new fixture for each case keeps one break from hiding or changing the message of the
        // next.
        Fixture fixture;
        cases[i].breakIt(fixture);
        try {
            fixture.Load();
            // Reached only when the load throws nothing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded without complaint; expected: " << cases[i].message;
        } catch (const ContentError& error) {
            // A different exception type is not caught here and fails the whole test, so a raw
            // error from the JSON library cannot pass as a content error.
            EXPECT_EQ(error.what(), cases[i].message);
        }
    }
}

TEST(FieldContentTest, BrokenTextNamesTheFileInOneLine) {
    // Supplies the valid half of each pair, so the complaint can come only from the text that was
    // broken by hand.
    const Fixture fixture;
    struct Case {
        std::string cardsText, levelsText, starts;
    };
    const std::vector<Case> cases = {
        {"{\"cards\": [\n{\"name\": }]}", fixture.levels.dump(), "content/data/fieldcards.json: line 2, column 10: not valid JSON (syntax error"},
        {fixture.cards.dump(), "{\"levels\": [], \"levels\": []}", "content/data/levels.json: levels: written twice"},
        {R"({"cards": [{"name": "Bat", "name": "Bat", "kind": "enemy", "face": "x"}]})", fixture.levels.dump(),
         "content/data/fieldcards.json: cards[0].name: written twice"},
        {fixture.cards.dump(), "[]", "content/data/levels.json: must be an object"},
    };
    for (const Case& c : cases) {
        try {
            FieldContentLoader::LoadTexts(c.cardsText, c.levelsText);
            ADD_FAILURE() << "loaded: " << c.starts;
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // Only the start is compared, because the rest of a syntax error is worded by the JSON
            // parser.
            EXPECT_TRUE(message.starts_with(c.starts)) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// The game's own field content.
class GameFieldContentTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so all its tests share one loaded content and
    // must only read it. The Dress function is handed to the loader here so that the templates
    // come with their look.
    static void SetUpTestSuite() { field = new FieldContent(FieldContentLoader::Load(DECK_CONTENT_DIR, &scenes::FieldCardLook::Dress)); }
    static void TearDownTestSuite() {
        delete field;
        // Cleared so that a repeated run of the suite in the same process never starts from a
        // dangling pointer.
        field = nullptr;
    }
    // Returns the kinds found in one level and adds to the two sets without clearing them, so a
    // caller can gather over several levels. Both pointers must be valid. The chests set records
    // whether a money card has an effect, so {false, true} means both sorts were met.
    static std::set<FieldCardKind> KindsIn(const LevelData& level, std::set<BonusCardType>* bonuses,
                                           std::set<bool>* chests) {
        std::set<FieldCardKind> kinds;
        for (const auto& row : level.CardsPrefabs())
            for (int s = 0; s < 3; ++s) {
                const FieldCardValues& v = row.GetCard(s)->Values();
                kinds.insert(v.kind);
                if (v.kind == FieldCardKind::Bonus) bonuses->insert(v.cardType);
                if (v.kind == FieldCardKind::Money) chests->insert(v.effect.has_value());
            }
        return kinds;
    }
    static inline FieldContent* field = nullptr;
};

TEST_F(GameFieldContentTest, HoldsEveryKindOfCard) {
    int enemies = 0, bosses = 0;
    std::set<BonusCardType> bonuses;
    std::set<bool> moneyWithEffect;
    for (const auto& card : field->cards) {
        const FieldCardValues& v = card->Values();
        // The conditional picks one of the two counters and the addition applies to that one, so a
        // boss is not also counted as an ordinary enemy.
        if (v.kind == FieldCardKind::Enemy) (v.showsAsBoss ? bosses : enemies) += 1;
        if (v.kind == FieldCardKind::Bonus) bonuses.insert(v.cardType);
        if (v.kind == FieldCardKind::Money) moneyWithEffect.insert(v.effect.has_value());
        // The prefix is a rule that the card-building test below relies on when it cuts off the
        // first six characters.
        EXPECT_TRUE(v.face.starts_with("emoji:")) << card->Name();
    }
    EXPECT_GE(enemies, 6);
    EXPECT_GE(bosses, 2);
    EXPECT_TRUE(bonuses.count(BonusCardType::Lives) && bonuses.count(BonusCardType::Damage) &&
                bonuses.count(BonusCardType::Exp));
    // Equality asks for at least one money card with an effect and at least one without.
    EXPECT_EQ(moneyWithEffect, (std::set<bool>{false, true}));
}

TEST_F(GameFieldContentTest, LevelsRiseToBossesOnEveryTenthLevel) {
    const auto& presets = field->levels.LevelPresets();
    // This has to stop the test when it fails, because the last comparison reads the means of
    // levels 21 to 30.
    ASSERT_GE(presets.size(), 30u);
    std::vector<double> meanLives;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(fmt::format("level {0}", i + 1));
        const auto& rows = presets[i].CardsPrefabs();
        EXPECT_GE(rows.size(), 3u);
        EXPECT_LE(rows.size(), 8u);
        EXPECT_FALSE(presets[i].BackgroundSprite().empty());
        // The index counts from zero, so i = 9 is level 10 and the first boss level.
        const bool bossLevel = (i + 1) % 10 == 0;
        int lives = 0, enemyCount = 0;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int s = 0; s < 3; ++s) {
                const FieldCardValues& v = rows[r].GetCard(s)->Values();
                // This works in both directions. On a boss level all three slots of the last row
                // must show a boss, and no other slot of any level may. With five rows on level
                // 10, only r = 4 expects bosses.
                EXPECT_EQ(v.showsAsBoss, bossLevel && r + 1 == rows.size()) << "row " << r << " slot " << s;
                // Bosses are left out so that their health does not lift the mean of every tenth
                // level.
                if (v.kind == FieldCardKind::Enemy && !v.showsAsBoss) lives += v.livesCount, ++enemyCount;
            }
        // A level without ordinary enemies adds 0, which avoids dividing by zero and keeps the
        // positions in meanLives in step with the presets.
        meanLives.push_back(enemyCount ? static_cast<double>(lives) / enemyCount : 0);
    }
    // Each ten levels meet stronger enemies than the ten before.
    auto decade = [&](std::size_t first) {
        // Averages ten level means, so each level weighs the same however many enemies it holds.
        // The caller must leave ten entries from first onwards.
        double sum = 0;
        for (std::size_t i = first; i < first + 10; ++i) sum += meanLives[i];
        return sum / 10;
    };
    EXPECT_LT(decade(0), decade(10));
    EXPECT_LT(decade(10), decade(20));
}

TEST_F(GameFieldContentTest, FirstLevelsAreGentleAndShowEveryKind) {
    const auto& presets = field->levels.LevelPresets();
    // Level 1: short, and its enemies are the plain Bats: 3 health, 2 damage, no armor.
    EXPECT_EQ(presets[0].CardsPrefabs().size(), 3u);
    for (const auto& row : presets[0].CardsPrefabs())
        for (int s = 0; s < 3; ++s) {
            const FieldCardValues& v = row.GetCard(s)->Values();
            // Bonus and money cards may stand in level 1 as well. The numbers below are asked of
            // every enemy there, whatever its name.
            if (v.kind != FieldCardKind::Enemy) continue;
            EXPECT_EQ(v.livesCount, 3);
            EXPECT_EQ(v.damage, 2);
            EXPECT_EQ(v.armor, 0);
        }
    std::set<FieldCardKind> kinds;
    std::set<BonusCardType> bonuses;
    std::set<bool> chests;
    // The kinds are merged from each returned set, while the other two sets grow through their
    // pointers. The checks below therefore cover levels 1 to 3 taken together, not each one alone.
    for (int i = 0; i < 3; ++i) kinds.merge(KindsIn(presets[i], &bonuses, &chests));
    EXPECT_EQ(kinds, (std::set<FieldCardKind>{FieldCardKind::Enemy, FieldCardKind::Bonus, FieldCardKind::Money}));
    EXPECT_EQ(bonuses, (std::set<BonusCardType>{BonusCardType::None, BonusCardType::Lives, BonusCardType::Damage,
                                                BonusCardType::Exp}));
    EXPECT_EQ(chests, (std::set<bool>{false, true}));
}

TEST_F(GameFieldContentTest, GameContentHoldsTheFieldForTheRun) {
    content::GameContent game;
    // Loaded without a dressing function, so the loader also has to work when only the plain
    // content is wanted.
    game.SetField(FieldContentLoader::Load(DECK_CONTENT_DIR));
    ASSERT_NE(game.Field().FindCard("Bat"), nullptr);
    // Again an identity check: once the content has been handed over, the level rows must still
    // point at the cards the game holds. It also fixes the first card of level 1 as a Bat.
    EXPECT_EQ(game.Levels().TryGetLevelData(0)->CardsPrefabs()[0].GetCard(0), game.Field().FindCard("Bat"));
}

// The real templates build cards a player reads at a glance: the face, the emoji, the numbers
// beside their icons, readable on a phone, and the card catching taps as one piece.
TEST_F(GameFieldContentTest, RealTemplatesBuildReadableCards) {
    testing_support::TestEngine test;
    platform::Node* root = nullptr;
    test.StartScene("GameScene", [&](platform::Scene& scene) { root = scene.CreateRoot("Field"); });
    for (const auto& source : field->cards) {
        SCOPED_TRACE(source->Name());
        platform::Node* node = test->Instantiate(*source, root);
        auto* card = node->GetBehaviour<Card>();
        // A card without this behaviour ends the whole test, since everything below reads through
        // the pointer.
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->IsActive);
        EXPECT_EQ(node->Size(), scenes::FieldCardLook::CardSize);
        EXPECT_TRUE(node->CatchesTaps());
        ASSERT_TRUE(card->_mainImage);
        EXPECT_GT(card->_mainImage->CornerRadius(), 0);
        std::vector<std::string> emoji;
        // The walk includes the card's own node, which is the one that must catch taps, so it is
        // left out of the check on the parts. The order of the walk matters too, because the emoji
        // are compared by position below.
        node->ForEachInSubtree([&](platform::Node& part) {
            if (&part != node) {
                EXPECT_FALSE(part.CatchesTaps()) << part.Name();
            }
            if (auto* text = part.GetBehaviour<platform::Text>()) {
                EXPECT_GE(text->FontSize(), 36) << part.Name();
            }
            if (auto* image = part.GetBehaviour<platform::Image>(); image && !image->Emoji().empty())
                emoji.emplace_back(image->Emoji());
        });
        const FieldCardValues& v = source->Values();
        // Six is the length of "emoji:", so "emoji:🦇" leaves "🦇".
        EXPECT_EQ(emoji.front(), v.face.substr(6));  // the face comes first, then the icons
        if (auto* enemy = dynamic_cast<EnemyCard*>(card)) {
            // Everything after the face must be exactly these three icons in this order, so an
            // extra or missing icon fails as well.
            EXPECT_EQ(std::vector<std::string>(emoji.begin() + 1, emoji.end()),
                      (std::vector<std::string>{"❤️", "⚔️", "🛡️"}));
            EXPECT_EQ(enemy->_livesText->GetText(), std::to_string(enemy->LivesCount()));
        } else if (auto* bonus = dynamic_cast<BonusCard*>(card)) {
            if (v.cardType == BonusCardType::None) {
                // It gives nothing, so it shows no amount, only what it is.
                EXPECT_FALSE(bonus->_valueText);
                EXPECT_EQ(emoji.size(), 1u);
                auto* caption = node->FindChild("Caption");
                ASSERT_NE(caption, nullptr);
                EXPECT_EQ(caption->GetBehaviour<platform::Text>()->GetText(), scenes::FieldCardLook::EmptyBonusCaption);
            } else {
                EXPECT_EQ(emoji.back(), scenes::FieldCardLook::BonusIcon(v.cardType));
                EXPECT_EQ(bonus->_valueText->GetText(), fmt::format("+{0}", bonus->_value));
            }
            // The built card has an effect exactly when its template describes one. The same rule
            // is checked for money cards below.
            EXPECT_EQ(static_cast<bool>(bonus->_pickFX), v.effect.has_value());
        } else if (auto* money = dynamic_cast<MoneyCard*>(card)) {
            EXPECT_EQ(emoji.back(), "🪙");
            EXPECT_EQ(money->_costText->GetText(), fmt::format("+{0}", money->Cost()));
            EXPECT_EQ(static_cast<bool>(money->_moneyFX), v.effect.has_value());
        }
    }
}

}  // namespace
