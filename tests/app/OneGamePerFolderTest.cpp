// One game per data folder, and what the runner and the bot show of hostile stored values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/App.h"
#include "app/BotPolicy.h"
#include "platform/FolderLock.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using ::testing::HasSubstr;

struct GameRun {
    int status = -1;
    std::string out, err;
};

GameRun RunGame(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    GameRun run;
    run.status = app::RunApp(args, in, out, err, {});
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A second game on a folder that a game holds stops with one line and status 4, touching
// nothing; once the first has gone (its lock let go, as the kernel does at a crash) a game runs.
TEST(OneGamePerFolder, ASecondGameOnTheSameFolderSaysSoAndStops) {
    TempFolder folder;
    const std::string data = (folder.Path() / "data").string(), prefs = (folder.Path() / "prefs").string();
    const std::vector<std::string> args{"--headless", "--script", "-", "--data-dir", data, "--prefs-dir", prefs,
                                        "--scene", "AutomationTestScene"};
    {
        std::unique_ptr<platform::FolderLock> first;
        std::string why;
        ASSERT_EQ(platform::FolderLock::Take(data, true, &first, &why), platform::FolderLock::Result::Taken);
        GameRun second = RunGame(args, "set-store total_coins_ 99\n");
        EXPECT_EQ(second.status, app::ExitFolderInUse);
        EXPECT_EQ(second.out, "");
        EXPECT_THAT(second.err, HasSubstr("Deck Heroes is already running on the data folder " + data));
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1);
        EXPECT_FALSE(fs::exists(fs::path(data) / "total_coins_"));
    }
    GameRun after = RunGame(args, "set-store total_coins_ 99\nstore total_coins_\n");
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, "store total_coins_ = 99\n");
}

// A game in another process holds the folder the same way; its lock goes with the process.
TEST(OneGamePerFolder, TheLockOfAnotherProcessHoldsUntilItEnds) {
    TempFolder folder;
    const std::string data = (folder.Path() / "data").string();
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<platform::FolderLock> lock;
        std::string why;
        const bool taken = platform::FolderLock::Take(data, true, &lock, &why) == platform::FolderLock::Result::Taken;
        char byte = taken ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    std::unique_ptr<platform::FolderLock> mine;
    std::string why;
    EXPECT_EQ(platform::FolderLock::Take(data, true, &mine, &why), platform::FolderLock::Result::HeldElsewhere);
    ::kill(child, SIGKILL);  // a crash: the kernel lets the lock go
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(platform::FolderLock::Take(data, true, &mine, &why), platform::FolderLock::Result::Taken);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

// `store` answers are one line of JSON whatever the file holds: a NUL (which the JSON reader
// would stop at) makes the value bad, and control bytes and the byte-order mark are escaped.
TEST(HostileValues, StoreAnswersEscapeEveryControlByteAndTheByteOrderMark) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    struct Case {
        std::string stored, answer;
        bool error;
    } cases[] = {
        {std::string("1\0" "2", 3), R"("1\u00002")", true},
        {"\xEF\xBB\xBF" "5", R"("\ufeff5")", true},
        {"\"a\x7F" "b\"", R"("a\u007fb")", false},
        {"\"a\xC2\x85" "b\"", R"("a\u0085b")", false},
        {"\"\t\"", R"("\"\t\"")", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::ofstream(data / "deckCard_0", std::ios::binary) << c.stored;
        GameRun run = RunGame({"--headless", "--script", "-", "--data-dir", data.string(), "--prefs-dir",
                          (folder.Path() / "prefs").string(), "--scene", "AutomationTestScene"},
                         "store deckCard_0\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("store deckCard_0 = " + c.answer + "\n"));
        EXPECT_EQ(run.out.find("[error]") != std::string::npos, c.error) << run.out;
        for (char ch : run.out) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n') << run.out;
    }
}

// The bot weighs characters at the stored maxima without overflowing.
TEST(HostileValues, TheBotsStrengthHoldsAtTheStoredMaxima) {
    const int most = 1'000'000'000;
    app::BotCharacter strong{"Strong", most, most, most, {most, most}};
    app::BotCharacter weak{"Weak", 1, 1, 1, {}};
    // (health + armor) x damage, doubled by skills that always fire.
    EXPECT_DOUBLE_EQ(app::Worth(strong), 4e18);
    std::vector<app::BotDeckPlace> deck{{false, weak}};
    auto change = app::ChooseDeckChange(deck, {strong});
    ASSERT_TRUE(change);
    EXPECT_EQ(change->kind, app::BotDeckChange::Kind::TakeOut);
    EXPECT_EQ(app::ChooseUpgrade(most, most), app::BotUpgrade::Damage);
}

// Error lines of the engine's making (a journal kept aside at start) are printed by a bot run.
TEST(HostileValues, TheBotPrintsErrorLinesFromTheStart) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "..journal") << "not a journal";
    GameRun run = RunGame({"--headless", "--bot", "1", "--data-dir", data.string(), "--prefs-dir",
                      (folder.Path() / "prefs").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("[error] Save store: the journal does not hold a save"));
}

// A reset of progress removes the game's values and the settings file, and nothing it did not
// write: a user's file and folder in a shared data folder stay.
TEST(HostileValues, AResetRemovesOnlyTheGamesOwnFiles) {
    TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data / "Holiday");
    std::ofstream(data / "Holiday" / "sea.jpg") << "sea";
    std::ofstream(data / "notes.txt") << "mine";
    std::ofstream(data / "total_coins_") << "50";
    std::ofstream(data / "Settings.txt") << "{}";
    std::ofstream(data / "character_level_Knight..bad") << "x";
    GameRun run = RunGame({"--headless", "--script", "-", "--data-dir", data.string(), "--prefs-dir",
                           (folder.Path() / "prefs").string(), "--scene", "AutomationTestScene"},
                          "reset-progress\nstore total_coins_\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("store total_coins_ = null"));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Holiday", "notes.txt", "..lock"}));
    EXPECT_TRUE(fs::exists(data / "Holiday" / "sea.jpg"));
}

}  // namespace
