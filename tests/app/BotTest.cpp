// The bot plays the real battle scene in-process, on a temporary store, through the runner's
// taps: its lines must agree with what the game stored, it must repeat itself for the same
// seed, keep a stored deck, restart after a loss and give up (status 3) when nothing can move.
// Its move choice is checked on hand-made boards.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "app/Bot.h"
#include "app/BotPolicy.h"
#include "app/Driver.h"
#include "app/GameScenes.h"
#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "progress/Keys.h"
#include "support/TestEngine.h"

using battle::PlayerCardTemplate;
using progress::Keys;

namespace {

using namespace app;
using testing_support::TempFolder;

struct BotRun {
    int status = -1;
    std::string out, err;
    double gameSeconds = 0;
};

// The character names of the content's card catalogue, in order, as the app lists them.
std::vector<std::string> CatalogueNames(const content::GameContent& content) {
    std::vector<std::string> names;
    for (const PlayerCardTemplate* card : content.Catalogue().CardsPrefabs())
        names.push_back(card->CharacterData()->Name());
    return names;
}

std::vector<std::string> CatalogueNames() {
    TempFolder folder;
    platform::Engine engine(platform::EngineConfig{folder.Path() / "data", folder.Path() / "prefs"});
    return CatalogueNames(*RegisterScenes(engine));
}

// The app's set-up for one bot run on `folder`: seed, engine, the build's scenes, first scene.
BotRun PlayBot(const TempFolder& folder, int levels, std::uint64_t seed,
               const std::function<void(platform::SaveStore&)>& prepare = {},
               const std::function<void(BotSettings&)>& adjust = {}) {
    platform::Random::Seed(seed);
    platform::Engine engine(platform::EngineConfig{folder.Path() / "data", folder.Path() / "prefs"});
    std::shared_ptr<const content::GameContent> content = RegisterScenes(engine);
    if (prepare) prepare(engine.Store());
    engine.LoadSceneNow(engine.BuildList().front());
    HeadlessDriver driver(60);
    BotSettings settings{levels, 60, [content] { return CatalogueNames(*content); }};
    if (adjust) adjust(settings);
    std::ostringstream out, err;
    BotRun run;
    run.status = RunBot(engine, driver, settings, out, err);
    run.out = out.str();
    run.err = err.str();
    run.gameSeconds = engine.GetTime().GameTime();
    return run;
}

struct LevelLine {
    int level = 0;
    bool won = false;
    int stars = 0;
    int coins = 0;
    double seconds = 0;
};

// Parses "level N: win|loss, S star(s), +C coin(s), T.t s"; false for any other form.
bool ParseLevelLine(const std::string& text, LevelLine& line) {
    std::istringstream words(text);
    std::string level, number, outcome, stars, starWord, coins, coinWord, seconds, unit, extra;
    if (!(words >> level >> number >> outcome >> stars >> starWord >> coins >> coinWord >> seconds >> unit) ||
        (words >> extra))
        return false;
    if (level != "level" || !number.ends_with(":") || (outcome != "win," && outcome != "loss,") ||
        (starWord != "stars," && starWord != "star,") || (coins[0] != '+' && coins[0] != '-') ||
        (coinWord != "coins," && coinWord != "coin,") || unit != "s" || seconds.find('.') != seconds.size() - 2)
        return false;
    line = {std::stoi(number), outcome == "win,", std::stoi(stars), std::stoi(coins), std::stod(seconds)};
    return true;
}

std::vector<LevelLine> LevelLines(const std::string& out) {
    std::vector<LevelLine> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        if (!text.starts_with("level ")) continue;
        LevelLine line;
        EXPECT_TRUE(ParseLevelLine(text, line)) << text;
        lines.push_back(line);
    }
    return lines;
}

// The facts every run's lines and the store must share: levels follow on (a win moves on, a
// loss retries), the coins add up to the stored total, the level counters stand after the last
// line, and each won level keeps the stars of its latest win.
void ExpectLinesAgreeWithStore(const std::vector<LevelLine>& lines, const TempFolder& folder, int startLevel,
                               int startCoins) {
    ASSERT_FALSE(lines.empty());
    platform::SaveStore store(folder.Path() / "data");
    EXPECT_EQ(lines.front().level, startLevel);
    int coins = startCoins;
    std::map<int, int> stars;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LevelLine& line = lines[i];
        if (i > 0) {
            EXPECT_EQ(line.level, lines[i - 1].level + (lines[i - 1].won ? 1 : 0)) << "line " << i;
        }
        EXPECT_EQ(line.stars == 0, !line.won) << "line " << i;
        EXPECT_GT(line.seconds, 0) << "line " << i;
        coins += line.coins;
        if (line.won) stars[line.level] = line.stars;
    }
    const LevelLine& last = lines.back();
    const int completed = last.won ? last.level : last.level - 1;
    EXPECT_EQ(store.LoadInt(Keys::TotalCoins, 10), coins);
    EXPECT_EQ(store.LoadInt(Keys::TotalLevel, -1), completed);
    EXPECT_EQ(store.LoadInt(Keys::CurrentLevel, -1), completed);
    for (auto [level, count] : stars)
        EXPECT_EQ(store.LoadInt(Keys::LevelStars + std::to_string(level - 1), -1), count) << "level " << level;
}

TEST(Bot, PlaysThroughTheMapAndItsLinesAgreeWithTheStore) {
    TempFolder folder;
    BotRun run = PlayBot(folder, 8, 11);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    std::vector<std::string> catalogue = CatalogueNames();
    ASSERT_GE(catalogue.size(), 2u);
    EXPECT_TRUE(run.out.starts_with("[info] bot: the stored deck is empty; stored " + catalogue[0] + " and " +
                                    catalogue[1] + ", the catalogue's first characters\n"))
        << run.out;
    platform::SaveStore store(folder.Path() / "data");
    EXPECT_EQ(store.LoadRaw(Keys::DeckCard + "0"), "\"" + catalogue[0] + "\"");
    EXPECT_EQ(store.LoadRaw(Keys::DeckCard + "1"), "\"" + catalogue[1] + "\"");
    EXPECT_EQ(store.LoadRaw(Keys::DeckCard + "2"), "\"\"");

    std::vector<LevelLine> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 8u) << run.out;
    ExpectLinesAgreeWithStore(lines, folder, 1, 10);
    // The run went through the map (after the 5th completed level) and on into battle again.
    bool throughMap = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) throughMap |= lines[i].won && lines[i].level == 5;
    EXPECT_TRUE(throughMap) << run.out;
    double played = 0;
    for (const LevelLine& line : lines) played += line.seconds;
    EXPECT_LT(played, run.gameSeconds);

    // Levels 3 and 6 were won: the collection card counted up twice, to the end, before the bot
    // moved on (two gains of 35 to 44 percent).
    int collectionShowings = 0;
    for (const LevelLine& line : lines) collectionShowings += line.won && (line.level == 3 || line.level == 6);
    ASSERT_EQ(collectionShowings, 2) << run.out;
    EXPECT_EQ(store.LoadInt(Keys::CollectionCardNumber, 0), 0);
    float percentage = store.LoadFloat(Keys::CollectionCardPercentage, -1);
    EXPECT_GE(percentage, 70);
    EXPECT_LE(percentage, 88);
}

TEST(Bot, RepeatsItselfForTheSameSeedAndStore) {
    TempFolder first, second;
    BotRun a = PlayBot(first, 6, 4);
    BotRun b = PlayBot(second, 6, 4);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(LevelLines(a.out).size(), 6u);
    EXPECT_EQ(a.out, b.out);
}

TEST(Bot, RestartsALostLevelAndCountsEachTry) {
    // Ten completed levels: the wolves of preset 9 beat the starter deck.
    TempFolder folder;
    BotRun run = PlayBot(folder, 3, 2, [](platform::SaveStore& store) {
        store.SaveInt(Keys::TotalLevel, 9);
        store.SaveInt(Keys::CurrentLevel, 9);
        store.SaveInt(Keys::TotalCoins, 40);
    });
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<LevelLine> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (const LevelLine& line : lines) {
        EXPECT_EQ(line.level, 10);
        EXPECT_FALSE(line.won);
    }
    ExpectLinesAgreeWithStore(lines, folder, 10, 40);
    EXPECT_EQ(platform::SaveStore(folder.Path() / "data").LoadRaw(Keys::LevelStars + "9"), std::nullopt);
}

TEST(Bot, KeepsAStoredDeckOfOneCard) {
    TempFolder folder;
    std::string second = CatalogueNames().at(1);
    BotRun run = PlayBot(folder, 2, 9, [&](platform::SaveStore& store) {
        store.SaveString(Keys::DeckCard + "0", "");
        store.SaveString(Keys::DeckCard + "1", second);
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("[info] bot:"), std::string::npos) << run.out;
    platform::SaveStore store(folder.Path() / "data");
    EXPECT_EQ(store.LoadRaw(Keys::DeckCard + "0"), "\"\"");
    EXPECT_EQ(store.LoadRaw(Keys::DeckCard + "1"), "\"" + second + "\"");
    EXPECT_EQ(store.LoadRaw(Keys::DeckCard + "2"), std::nullopt);
    std::vector<LevelLine> lines = LevelLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    ExpectLinesAgreeWithStore(lines, folder, 1, 10);
    // A deck of one card that wins has lost none: always three stars.
    for (const LevelLine& line : lines) {
        if (line.won) {
            EXPECT_EQ(line.stars, 3);
        }
    }
}

TEST(Bot, GivesUpWithStatusThreeWhenNothingCanMove) {
    // A deck card that the catalogue does not know: the deck is empty, no move is possible.
    TempFolder folder;
    BotRun run = PlayBot(
        folder, 2, 1, [](platform::SaveStore& store) { store.SaveString(Keys::DeckCard + "0", "Nobody"); },
        [](BotSettings& settings) { settings.watchdogSeconds = 20; });
    EXPECT_EQ(run.status, BotExitStopped);
    EXPECT_EQ(run.err, "bot: no progress for 20 s of game time in level 1: waiting for a card to play\n");
    EXPECT_NE(run.out.find("[error] "), std::string::npos) << "the game's error line is shown: " << run.out;
    EXPECT_TRUE(LevelLines(run.out).empty()) << run.out;
    // It waited the watchdog's time from the start window, and not a frame longer than needed.
    EXPECT_GE(run.gameSeconds, 20.0);
    EXPECT_LT(run.gameSeconds, 21.0);
}

TEST(Bot, WithAnEmptyDeckAndNoCatalogueItStopsAtOnce) {
    TempFolder folder;
    BotRun run = PlayBot(folder, 1, 1, {}, [](BotSettings& settings) {
        settings.catalogue = [] { return std::vector<std::string>{}; };
    });
    EXPECT_EQ(run.status, BotExitStopped);
    EXPECT_EQ(run.err, "bot: the stored deck is empty, and the card catalogue lists no character to store as one\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.gameSeconds, 0);
}

// --- The move choice ------------------------------------------------------------------------------

BotDeckCard Hero(int index, int lives, int damage, int armor, int fullLives = 0) {
    return {index, lives, fullLives ? fullLives : lives, damage, armor};
}
BotFieldCard Enemy(int slot, int lives, int damage, int armor, int exp = 1) {
    return {slot, BotFieldKind::Enemy, lives, damage, armor, exp, BotBonusType::None};
}
BotFieldCard Bonus(int slot, BotBonusType type) { return {slot, BotFieldKind::Bonus, 0, 0, 0, 0, type}; }
BotFieldCard Money(int slot) { return {slot, BotFieldKind::Money, 0, 0, 0, 0, BotBonusType::None}; }

TEST(BotPolicy, PredictsTheFightFromBothBlowsAfterArmor) {
    struct Case {
        BotDeckCard card;
        BotFieldCard enemy;
        BotFightOutcome outcome;
    };
    const Case cases[] = {
        {Hero(0, 6, 4, 2), Enemy(0, 3, 3, 2), BotFightOutcome::BothAlive},   // 2 of 3 health, takes 1
        {Hero(0, 6, 5, 2), Enemy(0, 3, 3, 2), BotFightOutcome::EnemyDead},   // exactly its health
        {Hero(0, 6, 5, 2), Enemy(0, 3, 9, 6), BotFightOutcome::PlayerDead},  // armor above damage: 0
        {Hero(0, 3, 9, 0), Enemy(0, 3, 3, 0), BotFightOutcome::AllDead},     // 3 health, 3 blow
        {Hero(0, 6, 4, 5), Enemy(0, 9, 3, 1), BotFightOutcome::BothAlive},   // enemy blow below armor
    };
    for (const Case& c : cases)
        EXPECT_EQ(PredictFight(c.card, c.enemy), c.outcome) << c.card.damage << " vs " << c.enemy.lives;
}

TEST(BotPolicy, ChoosesSensibleMoves) {
    struct Case {
        const char* what;
        std::vector<BotDeckCard> deck;
        std::vector<BotFieldCard> front;
        BotMove move;
    };
    const Case cases[] = {
        {"coins before a fight it would win", {Hero(0, 6, 9, 2)}, {Enemy(0, 3, 3, 2), Money(2)}, {0, 2}},
        {"a healing bonus to the most hurt card", {Hero(0, 6, 4, 2), Hero(1, 2, 5, 1, 5), Hero(2, 3, 3, 1, 4)},
         {Enemy(0, 3, 3, 2), Bonus(1, BotBonusType::Lives)}, {1, 1}},
        {"a damage bonus to the strongest card", {Hero(0, 6, 4, 2), Hero(1, 5, 7, 1)},
         {Bonus(0, BotBonusType::Exp), Bonus(2, BotBonusType::Damage)}, {1, 2}},
        {"the strongest card that kills and lives", {Hero(0, 6, 5, 2), Hero(1, 2, 9, 0), Hero(2, 6, 7, 2)},
         {Enemy(0, 4, 3, 1)}, {2, 0}},
        {"the enemy it can kill, not the one it can only wound", {Hero(0, 6, 5, 2)},
         {Enemy(0, 9, 3, 1), Enemy(1, 4, 3, 1)}, {0, 1}},
        {"wounding and living before trading a card", {Hero(0, 3, 6, 0), Hero(1, 9, 3, 2)},
         {Enemy(0, 5, 4, 1)}, {1, 0}},
        {"the weakest card when one must be traded", {Hero(0, 3, 9, 0), Hero(1, 2, 6, 0)}, {Enemy(0, 5, 4, 1)},
         {1, 0}},
        {"the dead are not played", {Hero(0, 0, 99, 9), Hero(1, 6, 4, 2)}, {Enemy(0, 3, 3, 2)}, {1, 0}},
        {"a hopeless fight before one where nothing happens", {Hero(0, 6, 1, 9), Hero(1, 1, 2, 0)},
         {Enemy(0, 9, 5, 3)}, {1, 0}},
    };
    for (const Case& c : cases) {
        std::optional<BotMove> move = ChooseMove(c.deck, c.front);
        ASSERT_TRUE(move.has_value()) << c.what;
        EXPECT_EQ(*move, c.move) << c.what << ": got card " << move->card << ", slot " << move->slot;
    }
}

TEST(BotPolicy, HasNoMoveWithoutALivingCardOrAPlayableCard) {
    EXPECT_FALSE(ChooseMove({Hero(0, 0, 5, 2)}, {Enemy(0, 3, 3, 2)}).has_value());
    EXPECT_FALSE(ChooseMove({Hero(0, 6, 5, 2)}, {}).has_value());
}

TEST(BotPolicy, UpgradesDamageUntilArmorFallsBelowHalfOfIt) {
    EXPECT_EQ(ChooseUpgrade(4, 2), BotUpgrade::Damage);
    EXPECT_EQ(ChooseUpgrade(5, 2), BotUpgrade::Armor);
    EXPECT_EQ(ChooseUpgrade(5, 3), BotUpgrade::Damage);
    EXPECT_EQ(ChooseUpgrade(1, 0), BotUpgrade::Armor);
}

}  // namespace
