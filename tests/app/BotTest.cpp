// The bot plays the real game in-process, on a temporary store, through the runner's taps: from
// a fresh store it goes through the splash, the entry screen, the map and the inventory into
// battle; its lines must agree with what the game stored, it must repeat itself for the same
// seed, follow the tutorial's hints to its end, buy deck slots it can pay for, build the deck from
// the strongest cards, spend skill charges, replay an earlier level after three losses of one or when no move changes anything, and give up (status 3) when nothing can
// move. Its move and inventory choices are checked on hand-made boards.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "app/Bot.h"
#include "app/BotPolicy.h"
#include "app/Driver.h"
#include "app/GameScenes.h"
#include "content/GameContent.h"
#include "content/TutorialContent.h"
#include "inventory/SkillChargeShop.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"
#include "shell/SceneNames.h"
#include "support/AdDiagnostics.h"
#include "support/TestEngine.h"

using progress::Keys;
using progress::SavedProgress;

namespace {

using namespace app;
using testing_support::TempFolder;

struct BotRun {
    int status = -1;
    std::string out, err;
    double gameSeconds = 0;
};

// The app's set-up for one bot run on `folder`: seed, engine, the build's scenes, the first scene
// of the build list (or `startScene`).
BotRun PlayBot(const TempFolder& folder, int levels, std::uint64_t seed,
               const std::function<void(SavedProgress&)>& prepare = {},
               const std::function<void(BotSettings&)>& adjust = {}, std::string_view startScene = {}) {
    platform::Random::Seed(seed);
    platform::Engine engine(platform::EngineConfig{folder.Path() / "data", folder.Path() / "prefs"});
    RegisterScenes(engine);
    if (prepare) {
        SavedProgress progress(engine);
        prepare(progress);
    }
    engine.LoadSceneNow(startScene.empty() ? engine.BuildList().front() : std::string(startScene));
    HeadlessDriver driver(60);
    BotSettings settings{levels, 60};
    if (adjust) adjust(settings);
    std::ostringstream out, err;
    BotRun run;
    run.status = RunBot(engine, driver, settings, out, err);
    // The advertising controller writes its short diagnostics at error level by design (an ad
    // asked for before one has loaded); the bot shows them like every error line of the game, and
    // these tests look past them.
    run.out = testing_support::WithoutAdDiagnostics(out.str());
    run.err = err.str();
    run.gameSeconds = engine.GetTime().GameTime();
    return run;
}

// The progress a run left in its folder.
struct StoredProgress {
    explicit StoredProgress(const TempFolder& folder)
        : store(folder.Path() / "data"), prefs(folder.Path() / "prefs"), progress(store, prefs) {}
    platform::SaveStore store;
    platform::PreferenceStore prefs;
    SavedProgress progress;
};

struct LevelLine {
    int level = 0;
    bool won = false;
    bool abandoned = false;
    int stars = 0;
    int coins = 0;
    double seconds = 0;
    std::string deck;
};

// What the bot printed: its level lines, the deck slots it bought (their costs) and the level
// each replay went back to, keyed by the number of level lines before it.
struct BotOutput {
    std::vector<LevelLine> lines;
    std::vector<int> boughtCosts;
    std::map<std::string, std::vector<int>> chargePrices;  // the skill charges bought, by character
    std::map<std::size_t, int> replays;
    std::vector<std::string> info;  // every "[info] bot: " line, without the prefix
};

BotOutput ParseOutput(const std::string& out) {
    static const std::regex level(R"(level (\d+): (win|loss|abandoned), (\d) (stars?), ([+-]\d+) (coins?), (\d+\.\d) s, deck (.+))");
    static const std::regex bought(R"(bought deck slot \d for (\d+) coins)");
    static const std::regex charge(R"(bought a skill charge for (.+) for (\d+) coins)");
    static const std::regex replay(R"(level \d+ (?:lost 3 times in a row|abandoned: no move changes anything); replays level (\d+) from the map)");
    BotOutput parsed;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (text.starts_with("level ")) {
            EXPECT_TRUE(std::regex_match(text, m, level)) << text;
            if (m.empty()) continue;
            LevelLine line{std::stoi(m[1]), m[2] == "win", m[2] == "abandoned", std::stoi(m[3]),
                           std::stoi(m[5]), std::stod(m[7]), m[8]};
            EXPECT_EQ(m[4] == "star", line.stars == 1) << text;
            EXPECT_EQ(m[6] == "coin", line.coins == 1 || line.coins == -1) << text;
            parsed.lines.push_back(line);
        } else if (text.starts_with("[info] bot: ")) {
            std::string info = text.substr(12);
            parsed.info.push_back(info);
            if (std::regex_match(info, m, bought)) parsed.boughtCosts.push_back(std::stoi(m[1]));
            if (std::regex_match(info, m, charge)) parsed.chargePrices[m[1]].push_back(std::stoi(m[2]));
            if (std::regex_match(info, m, replay)) parsed.replays[parsed.lines.size()] = std::stoi(m[1]);
        }
    }
    return parsed;
}

// The stored deck as the level lines print it: the names of the slots, in order, empty ones left
// out.
std::string StoredDeck(const SavedProgress& progress) {
    std::string deck;
    for (int slot = 0; slot < SavedProgress::DeckSlots; ++slot) {
        std::string name = progress.DeckCard(slot);
        if (!name.empty()) deck += (deck.empty() ? "" : ", ") + name;
    }
    return deck;
}

// The facts every run's lines and the store must share: levels follow on (a win moves on, a loss
// retries, a replay goes back to the level it names), the coins add up to the stored total less
// the slots and skill charges bought, the level counters stand after the last line, each won level keeps the stars
// of its latest win, and the last line's deck is the stored deck.
void ExpectOutputAgreesWithStore(const BotOutput& output, const TempFolder& folder, int startLevel, int startCoins) {
    const std::vector<LevelLine>& lines = output.lines;
    ASSERT_FALSE(lines.empty());
    StoredProgress stored(folder);
    const SavedProgress& progress = stored.progress;
    EXPECT_EQ(lines.front().level, startLevel);
    int coins = startCoins;
    for (int cost : output.boughtCosts) coins -= cost;
    for (const auto& [name, prices] : output.chargePrices)
        for (int price : prices) coins -= price;
    std::map<int, int> stars;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LevelLine& line = lines[i];
        if (i > 0) {
            auto replay = output.replays.find(i);
            const int expected = replay != output.replays.end() ? replay->second
                                                                 : lines[i - 1].level + (lines[i - 1].won ? 1 : 0);
            EXPECT_EQ(line.level, expected) << "line " << i;
        }
        EXPECT_EQ(line.stars == 0, !line.won) << "line " << i;
        EXPECT_GT(line.seconds, 0) << "line " << i;
        coins += line.coins;
        if (line.won) stars[line.level] = line.stars;
    }
    const LevelLine& last = lines.back();
    const int completed = last.won ? last.level : last.level - 1;
    EXPECT_EQ(progress.Coins(), coins);
    EXPECT_EQ(progress.TotalLevel(), completed);
    EXPECT_EQ(progress.CurrentLevel(), completed);
    for (auto [level, count] : stars) EXPECT_EQ(progress.LevelStars(level - 1), count) << "level " << level;
    for (int cost : output.boughtCosts) EXPECT_TRUE(progress.DeckSlotBought(cost)) << cost;
    for (const auto& [name, prices] : output.chargePrices)
        EXPECT_EQ(progress.BoughtSkillCharges(name), static_cast<int>(prices.size())) << name;
    EXPECT_EQ(last.deck, StoredDeck(progress));
}

TEST(Bot, AFreshStoreGoesThroughTheInventoryAndTheLinesAgreeWithTheStore) {
    TempFolder folder;
    BotRun run = PlayBot(folder, 8, 11);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The first opening gave the two starters; one deck slot is free, and the starter worth more
    // takes it before the first level: the Archer (15 health x 5 damage against the Knight's
    // 18 x 4, their skills alike).
    EXPECT_TRUE(run.out.starts_with("[info] bot: Archer goes into deck slot 1\nlevel 1: ")) << run.out;

    BotOutput output = ParseOutput(run.out);
    ASSERT_EQ(output.lines.size(), 8u) << run.out;
    ExpectOutputAgreesWithStore(output, folder, 1, SavedProgress::StartingCoins);
    EXPECT_EQ(output.lines.front().deck, "Archer");
    StoredProgress stored(folder);
    const SavedProgress& progress = stored.progress;
    EXPECT_TRUE(progress.FirstInventoryOpen());
    // The skill charges of the first level-ups were spent on upgrades: the extra hint is done.
    ASSERT_NE(run.out.find("rises to level"), std::string::npos) << run.out;
    EXPECT_TRUE(progress.TutorialDopStepCompleted(0));
    // The run went back to the map after the 5th completed level and on into battle again.
    bool throughMap = false;
    for (std::size_t i = 0; i + 1 < output.lines.size(); ++i)
        throughMap |= output.lines[i].won && output.lines[i].level == 5;
    EXPECT_TRUE(throughMap) << run.out;
    double played = 0;
    for (const LevelLine& line : output.lines) played += line.seconds;
    EXPECT_LT(played, run.gameSeconds);

    // Levels 3 and 6 were won: the collection card counted up twice, to the end, before the bot
    // moved on (two gains of 35 to 44 percent).
    int collectionShowings = 0;
    for (const LevelLine& line : output.lines) collectionShowings += line.won && (line.level == 3 || line.level == 6);
    ASSERT_EQ(collectionShowings, 2) << run.out;
    EXPECT_EQ(progress.CollectionCardNumber(0), 0);
    float percentage = progress.CollectionCardPercentage(-1);
    EXPECT_GE(percentage, 70);
    EXPECT_LE(percentage, 88);
}

// The level lines without their times: the bot reads the hints, which takes a moment.
std::vector<std::string> LevelOutcomes(const BotOutput& output) {
    std::vector<std::string> outcomes;
    for (const LevelLine& line : output.lines)
        outcomes.push_back(fmt::format("level {}: {} {} {} {}", line.level, line.won ? "win" : "loss", line.stars,
                                       line.coins, line.deck));
    return outcomes;
}

TEST(Bot, FinishesTheTutorialInTheFirstThreeLevelsFromAFreshStore) {
    const int steps = static_cast<int>(content::TutorialContent::Load(DECK_CONTENT_DIR).steps.size());
    TempFolder fresh, done;
    platform::LogCapture log;
    BotRun run = PlayBot(fresh, 3, 11);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Written when the last step is done, and again at every later report of a step.
    EXPECT_TRUE(log.Contains("FinishTutor")) << run.out;
    BotOutput output = ParseOutput(run.out);
    ASSERT_EQ(output.lines.size(), 3u) << run.out;
    ExpectOutputAgreesWithStore(output, fresh, 1, SavedProgress::StartingCoins);
    EXPECT_EQ(StoredProgress(fresh).progress.TutorialStep(-1), steps);

    // The hints change nothing of the play: a store whose tutorial is behind it plays the same
    // levels with the same outcomes, and the same inventory moves.
    BotRun without = PlayBot(done, 3, 11, [&](SavedProgress& progress) { progress.SetTutorialStep(steps); });
    ASSERT_EQ(without.status, 0) << without.err;
    BotOutput plain = ParseOutput(without.out);
    EXPECT_EQ(LevelOutcomes(output), LevelOutcomes(plain));
    EXPECT_EQ(output.info, plain.info);
}

TEST(Bot, PlaysOnWhereTheTutorialWaitsForWhatIsNotThere) {
    struct Case {
        const char* what;
        int completedLevels;
        int startStep;
        std::function<void(SavedProgress&)> deck;
        int endStep;
    };
    const auto knightInTheDeck = [](SavedProgress& progress) {
        progress.SetFirstInventoryOpen(true);
        progress.SetDeckCard(0, "Knight");
    };
    const Case cases[] = {
        // Level 4 has no money card: the hint to tap the coins waits for a later level.
        {"no coins to tap", 3, 7, knightInTheDeck, 7},
        // Level 1's front row has coins; the last hint's confirm follows.
        {"coins in the front row", 0, 7, knightInTheDeck, 9},
        // Nothing to change in the deck: the bot taps a hero for the hint; the free deck slot
        // waits for the next opening, which completes it with the restored deck.
        {"a deck that needs no change", 0, 2, knightInTheDeck, 4},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        BotRun run = PlayBot(folder, 1, 3, [&](SavedProgress& progress) {
            progress.SetTotalLevel(c.completedLevels);
            progress.SetCurrentLevel(c.completedLevels);
            progress.SetTutorialStep(c.startStep);
            c.deck(progress);
        });
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        BotOutput output = ParseOutput(run.out);
        ASSERT_EQ(output.lines.size(), 1u) << c.what << ": " << run.out;
        ExpectOutputAgreesWithStore(output, folder, c.completedLevels + 1, SavedProgress::StartingCoins);
        EXPECT_EQ(StoredProgress(folder).progress.TutorialStep(-1), c.endStep) << c.what;
    }
}

TEST(Bot, RepeatsItselfForTheSameSeedAndStore) {
    TempFolder first, second;
    BotRun a = PlayBot(first, 6, 4);
    BotRun b = PlayBot(second, 6, 4);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(ParseOutput(a.out).lines.size(), 6u);
    EXPECT_EQ(a.out, b.out);
}

TEST(Bot, BuysTheDeckSlotsItCanPayForCheapestFirst) {
    struct Case {
        int coins;
        std::vector<std::string> bought;  // the info lines of the purchases
        const char* deck;                 // of the first level
    };
    const Case cases[] = {
        {29, {}, "Archer"},
        {30, {"bought deck slot 2 for 30 coins"}, "Archer, Knight"},
        {129, {"bought deck slot 2 for 30 coins"}, "Archer, Knight"},
        {130, {"bought deck slot 2 for 30 coins", "bought deck slot 3 for 100 coins"}, "Archer, Knight"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        BotRun run = PlayBot(folder, 1, 3, [&](SavedProgress& progress) { progress.SetCoins(c.coins); });
        ASSERT_EQ(run.status, 0) << c.coins << ": " << run.err;
        BotOutput output = ParseOutput(run.out);
        std::vector<std::string> bought;
        for (const std::string& info : output.info)
            if (info.starts_with("bought ")) bought.push_back(info);
        EXPECT_EQ(bought, c.bought) << c.coins << " coins";
        ASSERT_EQ(output.lines.size(), 1u) << run.out;
        EXPECT_EQ(output.lines[0].deck, c.deck) << c.coins << " coins";
        ExpectOutputAgreesWithStore(output, folder, 1, c.coins);
    }
}

TEST(Bot, BuysSkillChargesWithTheCoinsOnceEveryDeckSlotIsOpen) {
    struct Case {
        const char* what;
        int coins;
        bool slotsBought, shopOpen;
        std::vector<std::string> bought;  // the info lines of the charges bought (before its one level)
    };
    using inventory::SkillChargeShop;
    const int first = SkillChargeShop::Price(0), second = SkillChargeShop::Price(1);
    const Case cases[] = {
        {"the cheapest first, spread over the deck", 2 * first + second, true, true,
         {fmt::format("bought a skill charge for Knight for {} coins", first),
          fmt::format("bought a skill charge for Archer for {} coins", first),
          fmt::format("bought a skill charge for Knight for {} coins", second)}},
        {"too few coins for any", first - 1, true, true, {}},
        {"the shop still closed", 200, true, false, {}},
        {"a deck slot still to buy comes first", 100, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        BotRun run = PlayBot(folder, 1, 3, [&](SavedProgress& progress) {
            progress.SetCoins(c.coins);
            progress.SetFirstInventoryOpen(true);
            progress.SetDeckCard(0, "Knight");
            progress.SetDeckCard(1, "Archer");
            progress.SetDeckSlotBought(30, true);
            if (c.slotsBought) progress.SetDeckSlotBought(100, true);
            progress.SetTutorialDopStepCompleted(0, c.shopOpen);
        });
        ASSERT_EQ(run.status, 0) << run.err;
        BotOutput output = ParseOutput(run.out);
        std::vector<std::string> bought;
        for (const std::string& info : output.info)
            if (info.starts_with("bought a skill charge")) bought.push_back(info);
        EXPECT_EQ(bought, c.bought);
        ExpectOutputAgreesWithStore(output, folder, 1, c.coins);
    }
}

TEST(Bot, PutsTheStrongestCardsIntoTheDeck) {
    // Knight is in the deck; the collection holds Archer, which is weaker, and Ninja on the
    // collection's second page, which is stronger.
    struct Case {
        const char* what;
        bool secondSlotBought;
        std::vector<std::string> moves;
        const char* deck;
    };
    const Case cases[] = {
        {"one slot: the weakest gives way", false,
         {"Archer leaves deck slot 1 for a stronger card", "Ninja goes into deck slot 1"}, "Ninja"},
        {"a free slot: the new card joins", true, {"Ninja goes into deck slot 2"}, "Archer, Ninja"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        BotRun run = PlayBot(folder, 1, 5, [&](SavedProgress& progress) {
            progress.SetFirstInventoryOpen(true);
            progress.SetDeckCard(0, "Archer");
            progress.SetInventoryCard(0, "Knight");
            progress.SetInventoryCard(4, "Ninja");
            progress.SetDeckSlotBought(30, c.secondSlotBought);
        });
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        BotOutput output = ParseOutput(run.out);
        EXPECT_EQ(output.info, c.moves) << c.what;
        ASSERT_EQ(output.lines.size(), 1u) << run.out;
        EXPECT_EQ(output.lines[0].deck, c.deck) << c.what;
        ExpectOutputAgreesWithStore(output, folder, 1, SavedProgress::StartingCoins);
    }
}

TEST(Bot, SpendsEverySkillChargeOnTheLowestSkill) {
    TempFolder folder;
    BotRun run = PlayBot(folder, 1, 6, [](SavedProgress& progress) {
        progress.SetFirstInventoryOpen(true);
        progress.SetDeckCard(0, "Archer");
        progress.SetInventoryCard(0, "Knight");
        progress.SetSkillCharges("Archer", 3);
        progress.SetSkillCharges("Knight", 1);
    });
    ASSERT_EQ(run.status, 0) << run.err;
    BotOutput output = ParseOutput(run.out);
    EXPECT_EQ(output.info, (std::vector<std::string>{
                               "Archer's Aimed Shot rises to level 2",
                               "Archer's Quick Step rises to level 2",
                               "Archer's Aimed Shot rises to level 3",
                               "Knight's Shield Block rises to level 2",
                           }));
    StoredProgress stored(folder);
    const SavedProgress& progress = stored.progress;
    EXPECT_EQ(progress.SkillCharges("Archer"), 0);
    EXPECT_EQ(progress.SkillCharges("Knight"), 0);
    EXPECT_EQ(progress.SkillLevel("Aimed Shot"), 3);
    EXPECT_EQ(progress.SkillLevel("Quick Step"), 2);
    EXPECT_EQ(progress.SkillLevel("Shield Block"), 2);
    EXPECT_EQ(progress.SkillLevel("Power Strike"), 1);
}

// A character whose name holds a blank: its stored charges are read under the plain identifier,
// and spent like everyone's.
TEST(Bot, SpendsTheChargesOfACharacterWithABlankInItsName) {
    TempFolder folder;
    BotRun run = PlayBot(folder, 1, 6, [](SavedProgress& progress) {
        progress.SetFirstInventoryOpen(true);
        progress.SetDeckCard(0, "Dragon Rider");
        progress.SetInventoryCard(0, "Knight");
        progress.SetSkillCharges("Dragon Rider", 2);
    });
    ASSERT_EQ(run.status, 0) << run.err;
    BotOutput output = ParseOutput(run.out);
    EXPECT_EQ(output.info, (std::vector<std::string>{
                               "Dragon Rider's Dragon Breath rises to level 2",
                               "Dragon Rider's Dragon Scales rises to level 2",
                           }));
    StoredProgress stored(folder);
    EXPECT_EQ(stored.progress.SkillCharges("Dragon Rider"), 0);
}

TEST(Bot, ReplaysAnEarlierLevelAfterThreeLossesInARow) {
    // Nine completed levels: the wolves of preset 9 beat a deck of one starter; level 9 fills
    // the collection track.
    TempFolder folder;
    BotRun run = PlayBot(folder, 4, 2, [](SavedProgress& progress) {
        progress.SetTotalLevel(9);
        progress.SetCurrentLevel(9);
        progress.SetCoins(40);
    });
    ASSERT_EQ(run.status, 0) << run.err;
    BotOutput output = ParseOutput(run.out);
    ASSERT_EQ(output.lines.size(), 4u) << run.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(output.lines[i].level, 10) << run.out;
        EXPECT_FALSE(output.lines[i].won) << run.out;
    }
    EXPECT_EQ(output.replays, (std::map<std::size_t, int>{{3, 9}})) << run.out;
    EXPECT_EQ(output.lines[3].level, 9) << run.out;
    ExpectOutputAgreesWithStore(output, folder, 10, 40);
    platform::SaveStore store(folder.Path() / "data");
    EXPECT_EQ(store.LoadRaw(Keys::LevelStars + "9"), std::nullopt);
}

TEST(Bot, AbandonsALevelWhereNoMoveChangesAnythingAndReplaysAnEarlierOne) {
    // Knight, the only hero owned, deals no damage and has health enough to outlast every blow:
    // once the bonuses and coins are taken, no move changes the field.
    TempFolder folder;
    BotRun run = PlayBot(folder, 2, 7, [](SavedProgress& progress) {
        progress.SetTotalLevel(3);
        progress.SetCurrentLevel(3);
        progress.SetFirstInventoryOpen(true);
        progress.SetDeckCard(0, "Knight");
        progress.SetCharacterDamage("Knight", 0);
        progress.SetCharacterHealth("Knight", 100000);
    });
    ASSERT_EQ(run.status, 0) << run.err;
    BotOutput output = ParseOutput(run.out);
    ASSERT_EQ(output.lines.size(), 2u) << run.out;
    EXPECT_EQ(output.lines[0].level, 4);
    EXPECT_TRUE(output.lines[0].abandoned) << run.out;
    EXPECT_EQ(output.replays, (std::map<std::size_t, int>{{1, 3}, {2, 1}})) << run.out;
    EXPECT_EQ(output.lines[1].level, 3);
    EXPECT_TRUE(output.lines[1].abandoned) << run.out;
    ExpectOutputAgreesWithStore(output, folder, 4, SavedProgress::StartingCoins);
}

TEST(Bot, GivesUpWithStatusThreeWhenNothingMovesForItsWatchdogTime) {
    // The splash leads on 3 s in: a watchdog of 1 s runs out before it does.
    TempFolder folder;
    BotRun run = PlayBot(folder, 2, 1, {}, [](BotSettings& settings) { settings.watchdogSeconds = 1; });
    EXPECT_EQ(run.status, BotExitStopped);
    EXPECT_EQ(run.err, "bot: no progress for 1 s of game time on the splash screen: waiting for the splash to lead on\n");
    EXPECT_TRUE(ParseOutput(run.out).lines.empty()) << run.out;
    // It waited the watchdog's time, and not a frame longer than needed.
    EXPECT_GE(run.gameSeconds, 1.0);
    EXPECT_LT(run.gameSeconds, 1.05);
}

TEST(Bot, ALevelWithNoCardToPlayLeadsItThroughTheInventoryIntoAPlayableOne) {
    // Straight into battle with a deck card that the catalogue does not know: the level opens the
    // inventory at once, where the bot builds a deck of the starters and plays.
    TempFolder folder;
    BotRun run = PlayBot(
        folder, 1, 1, [](SavedProgress& progress) { progress.SetDeckCard(0, "Nobody"); }, {}, shell::scene_names::Game);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("[error] Deck slot 0: no card named 'Nobody'\n")) << run.out;
    BotOutput output = ParseOutput(run.out);
    ASSERT_EQ(output.lines.size(), 1u) << run.out;
    EXPECT_EQ(output.lines[0].level, 1);
    EXPECT_FALSE(output.lines[0].abandoned) << run.out;
    StoredProgress stored(folder);
    EXPECT_NE(stored.progress.DeckCard(0), "Nobody");
}

TEST(Bot, ShowsTheGamesErrorLinesAmongItsOwn) {
    TempFolder folder;
    BotRun run = PlayBot(folder, 1, 1, [](SavedProgress& progress) {
        progress.SetFirstInventoryOpen(true);
        progress.SetInventoryCard(0, "Knight");
        progress.SetInventoryCard(1, "Nobody");
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("[error] Inventory slot 1: no card named 'Nobody'\n"
                                    "[info] bot: Knight goes into deck slot 1\nlevel 1: "))
        << run.out;
}

TEST(Bot, StopsWhenTheInventoryHasNoCardForAnEmptyDeck) {
    // The starters were given once, and the collection has been emptied since.
    TempFolder folder;
    BotRun run = PlayBot(folder, 1, 1, [](SavedProgress& progress) { progress.SetFirstInventoryOpen(true); });
    EXPECT_EQ(run.status, BotExitStopped);
    EXPECT_EQ(run.err, "bot: the deck is empty, and the inventory has no card to put into it\n");
    EXPECT_TRUE(ParseOutput(run.out).lines.empty()) << run.out;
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

// --- The inventory choices ------------------------------------------------------------------------

BotCharacter Character(const char* name, int health, int damage, int armor) { return {name, health, damage, armor}; }
BotDeckPlace Open(std::optional<BotCharacter> card = std::nullopt) { return {false, std::move(card)}; }
BotDeckPlace Locked() { return {true, std::nullopt}; }

TEST(BotPolicy, BuildsTheDeckFromTheStrongestCards) {
    using Kind = BotDeckChange::Kind;
    const BotCharacter knight = Character("Knight", 8, 4, 2);  // (8 + 2) x 4 = 40
    const BotCharacter archer = Character("Archer", 7, 5, 1);  // (7 + 1) x 5 = 40
    const BotCharacter ninja = Character("Ninja", 14, 13, 3);  // 221
    struct Case {
        const char* what;
        std::vector<BotDeckPlace> deck;
        std::vector<BotCharacter> collection;
        std::optional<BotDeckChange> change;
    };
    const Case cases[] = {
        {"the strongest onto the first open empty place", {Open(), Open(), Locked()}, {archer, ninja, knight},
         BotDeckChange{Kind::Put, 1, 0}},
        {"a locked place takes nothing", {Open(knight), Locked(), Locked()}, {archer}, std::nullopt},
        {"an empty place after a full one", {Open(knight), Open(), Locked()}, {archer}, BotDeckChange{Kind::Put, 0, 1}},
        {"a full deck lets its weakest go for a stronger card", {Open(ninja), Open(archer), Open(knight)}, {ninja},
         BotDeckChange{Kind::TakeOut, 0, 1}},
        {"a full deck keeps its cards against weaker ones", {Open(knight), Locked(), Locked()}, {archer},
         std::nullopt},
        {"an equal card changes nothing", {Open(knight), Locked(), Locked()}, {Character("Twin", 8, 4, 2)},
         std::nullopt},
        {"nothing to put", {Open(), Open(), Open()}, {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseDeckChange(c.deck, c.collection), c.change) << c.what;
}

TEST(BotPolicy, WeighsACardByTheDamageItDealsBeforeItFallsAndItsSkillsChances) {
    // Each skill is tried in turn against a draw of 0 to 99.
    EXPECT_DOUBLE_EQ(SkillFireChance({}), 0);
    EXPECT_DOUBLE_EQ(SkillFireChance({9}), 0.10);
    EXPECT_DOUBLE_EQ(SkillFireChance({9, 19}), 1 - 0.9 * 0.8);
    EXPECT_DOUBLE_EQ(SkillFireChance({99, 4}), 1);   // the first always fires
    EXPECT_DOUBLE_EQ(SkillFireChance({-5, 150}), 1); // chances past both ends count as 0 and 100 %
    struct Case {
        BotCharacter card;
        double worth;
    };
    const Case cases[] = {
        {{"Plain", 18, 4, 0, {}}, 72},
        {{"Armored", 15, 5, 3, {}}, 90},
        {{"Skilled", 18, 4, 0, {9, 19}}, 72 * (2 - 0.9 * 0.8)},
        {{"Harmless", 1000, 0, 50, {50}}, 0},  // deals no damage: worth nothing to the deck
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Worth(c.card), c.worth) << c.card.name;
    // A card with better skills outweighs one with the same numbers.
    std::vector<BotDeckPlace> deck{{false, Character("Knight", 18, 4, 0)}};
    BotCharacter skilled = Character("Knight's twin", 18, 4, 0);
    skilled.skillChances = {30};
    EXPECT_EQ(ChooseDeckChange(deck, {skilled}), (BotDeckChange{BotDeckChange::Kind::TakeOut, 0, 0}));
}

TEST(BotPolicy, ReplaysTheLatestEarlierLevelThatFillsTheCollectionTrack) {
    const std::pair<int, std::optional<int>> cases[] = {
        {1, std::nullopt}, {2, 1}, {3, 1}, {4, 3}, {6, 3}, {7, 6}, {10, 9}, {81, 78},
    };
    for (auto [lost, replay] : cases) EXPECT_EQ(ReplayLevel(lost), replay) << "level " << lost;
}

TEST(BotPolicy, CoinsBuyTheCheapestChargeTheyCover) {
    struct Case {
        std::vector<int> prices;
        int coins;
        std::optional<int> buyer;
    };
    const Case cases[] = {
        {{20, 20, 20}, 20, 0},         // equals: the first
        {{40, 30, 50}, 100, 1},        // the cheapest, not the first
        {{40, 30, 50}, 29, std::nullopt},
        {{40, 30, 50}, 30, 1},         // a price the coins just cover
        {{}, 500, std::nullopt},       // no deck character
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseChargePurchase(c.prices, c.coins), c.buyer) << c.coins << " coins";
}

TEST(BotPolicy, AChargeGoesToTheLowestSkillShown) {
    EXPECT_EQ(ChooseSkillRow({1, 1}), 0);
    EXPECT_EQ(ChooseSkillRow({3, 2}), 1);
    EXPECT_EQ(ChooseSkillRow({std::nullopt, 4}), 1);
    EXPECT_EQ(ChooseSkillRow({std::nullopt, std::nullopt}), std::nullopt);
    EXPECT_EQ(ChooseSkillRow({}), std::nullopt);
}

}  // namespace
