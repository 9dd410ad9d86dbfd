// The runner in-process, on the app's own AutomationTestScene: exact output of queries, timing of
// waits and input, failures with their line, the stores' files, seeds and the catalogue hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/App.h"
#include "app/Driver.h"
#include "app/LogPrinter.h"
#include "app/ScriptRunner.h"
#include "app/TestScene.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// What one scripted run leaves behind. The status starts at -1, so a result that was never filled
// in cannot pass for the 0 of a run that succeeded.
struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary so the comparison sees the exact bytes. A file that cannot be opened gives an
// empty string, just as an empty file does, so a check against non-empty text also fails when the
// file is missing.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a script with the runner in-process: a fresh engine on fresh folders with only the test
// scene, seeded, with the log printed into the same output as the answers.
class Runner : public ::testing::Test {
protected:
    // Output and engine are new at each call, but the folder belongs to the fixture: a second call
    // in the same test finds the files of the first, and files written beforehand are there for
    // the script to read.
    RunOutput RunScript(const std::string& script, int fps = 60, std::uint64_t seed = 0) {
        std::ostringstream out, err;
        RunOutput run;
        {
            // Declared before the engine and so destroyed after it, which lets the printer catch
            // what is logged while the engine is built, while the scene loads and while both are
            // torn down.
            app::LogPrinter printer(out);
            // Seeding comes before the scene is built, so draws made during the build repeat as
            // well. Doing it in each run keeps an earlier run's draws from shifting this one's.
            platform::Random::Seed(seed);
            platform::Engine engine(platform::EngineConfig{Data(), Prefs()});
            engine.RegisterScene(std::string(app::AutomationTestSceneName), app::BuildAutomationTestScene);
            engine.LoadSceneNow(app::AutomationTestSceneName);
            app::HeadlessDriver driver(fps);
            // Driver and runner must be given the same fps: the driver steps the frames, and the
            // runner needs the rate to turn the seconds of a wait into a number of frames. The
            // catalogue hook is read here, so a test can change it between two calls.
            app::ScriptRunner runner(engine, driver, app::RunnerSettings{fps, hooks.catalogue}, out, err);
            run.status = runner.Run(script);
        }
        // The text is taken after the block has closed, so lines written while the engine and
        // printer are destroyed are included.
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    // This names the path without creating it. Tests that need a file there first must create the
    // folder themselves, and ARefusedKeyTouchesNoFile relies on its absence.
    fs::path Data() const { return folder.Path() / "data"; }
    fs::path Prefs() const { return folder.Path() / "prefs"; }

    // GoogleTest builds a new fixture for each test, so nothing stored in one test is seen by
    // another.
    TempFolder folder;
    app::AppHooks hooks;
};

// Queries answer at once, without running a frame: the first two answers come before the music
// line, which needs frame 1. The tap runs frame 2 itself, so the score already reads 10 in the
// next query. Comment lines, empty lines and blanks around a command leave no trace in the output.
TEST_F(Runner, AnswersQueriesInTheOrderThingsHappen) {
    RunOutput run = RunScript(
        "# a comment\n"
        "\n"
        "scene\n"
        "get #ScoreText.text\n"
        "  frames 1  \n"
        "heard\n"
        "tap button:PlayChime\n"
        "get #ScoreText.text\n"
        "get TestBoard._score\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "scene = \"AutomationTestScene\"\n"
              "#ScoreText.text = \"Score 0\"\n"
              "[info] Music started\n"
              "heard = [{\"name\":\"Theme\",\"volume\":0.5,\"pitch\":1.0,\"music\":true}]\n"
              "[info] Chime played, score 10\n"
              "[info] Pointer went down in frame 2\n"
              "#ScoreText.text = \"Score 10\"\n"
              "TestBoard._score = 10\n");
}

// A wait becomes seconds times fps, rounded up. At 60 fps 1.28 s is 76.8, so 77 frames, and 0.01 s
// is 0.6, so 1 frame; at 30 fps 1.26 s is 37.8, so 38 frames. Each pair therefore adds up to the
// frame in which the board logs.
TEST_F(Runner, WaitRoundsUpToWholeFramesExactly) {
    // The board logs 1.3 s after its creation at time 0: in frame 78 at 60 fps, 39 at 30 fps.
    struct Case {
        int fps;
        const char* before;  // a wait that ends one frame short
        const char* last;    // the frame that reaches 1.3 s
    };
    for (const Case& c : {Case{60, "wait 1.28", "frames 1"}, Case{60, "frames 77", "wait 0.01"},
                          Case{30, "wait 1.26", "frames 1"}}) {
        // The get between the two steps is a marker: its answer must stand before the board's
        // line. Had the first step run one frame too many, the two lines would change places.
        RunOutput run = RunScript(std::string(c.before) + "\nget #Board.node.name\n" + c.last + "\n", c.fps);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out,
                  "[info] Music started\n"
                  "#Board.node.name = \"Board\"\n"
                  "[info] Board: 1.3 s have passed\n")
            << c.fps << " fps: " << c.before;
    }
    // 1.3 s at 60 fps is exactly 78 frames, so the wait alone has to reach the board's message;
    // stopping one frame short would lose that line.
    RunOutput exact = RunScript("wait 1.3\n");
    EXPECT_EQ(exact.out, "[info] Music started\n[info] Board: 1.3 s have passed\n");
}

// After two plain frames the five input commands take frames 3 to 7, one each, and the get between
// the taps takes none. The first tap hits the card itself and the second its label, yet the same
// TestEnemyCard answers both, so a hit on a child reaches the behaviour on its parent.
TEST_F(Runner, EachInputCommandRunsTheOneFrameThatDeliversIt) {
    RunOutput run = RunScript(
        "frames 2\n"
        "pointer-down\n"
        "key Space\n"
        "key 7\n"
        "tap-at 540 1360\n"
        "get @AutomationTestScene/Field/Card[1].TestEnemyCard._health\n"
        "tap #Label[1]\n"
        "get EnemyCard._health\n");
    // The last command fails on purpose. TestEnemyCard was found two lines earlier, but part of a
    // class name matches nothing; the output printed before the failure is kept.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "line 8: no object matches 'EnemyCard'\n");
    EXPECT_EQ(run.out,
              "[info] Music started\n"
              "[info] Pointer went down in frame 3\n"
              "[info] Key Space went down in frame 4\n"
              "[info] Key 7 went down in frame 5\n"
              "[info] TestEnemyCard tapped AutomationTestScene/Field/Card[1] (hit AutomationTestScene/Field/Card[1])\n"
              "[info] Pointer went down in frame 6\n"
              "@AutomationTestScene/Field/Card[1].TestEnemyCard._health = 11\n"
              "[info] TestEnemyCard tapped AutomationTestScene/Field/Card[1] "
              "(hit AutomationTestScene/Field/Card[1]/Label)\n"
              "[info] Pointer went down in frame 7\n");
}

// On a screen 1920 high, 1500 from the top is 420 from the bottom, so the third tap is the first
// one measured from the wrong edge. The last two taps show that both corners, 0 0 and 1080 1920,
// count as on the screen; the failure table below refuses 1081.
TEST_F(Runner, TapAtCountsPixelsFromTheTopLeft) {
    // The player card's label lies 1500 px from the top at x 240; the play button 510 px from
    // the top at the centre. The bottom-left spelling of the same points hits nothing.
    RunOutput run = RunScript(
        "tap-at 240 1500\n"
        "tap-at 540 510\n"
        "tap-at 240 420\n"
        "tap-at 0 0\n"
        "tap-at 1080 1920\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "[info] Music started\n"
              "[info] TestPlayerCard tapped AutomationTestScene/Field/Card (hit AutomationTestScene/Field/Card/Label)\n"
              "[info] Pointer went down in frame 1\n"
              "[info] Chime played, score 10\n"
              "[info] Pointer went down in frame 2\n"
              "[info] Pointer went down in frame 3\n"
              "[info] Pointer went down in frame 4\n"
              "[info] Pointer went down in frame 5\n");
}

TEST_F(Runner, TheFirstFailingCommandEndsTheRunWithItsLine) {
    struct Case {
        std::string command;
        std::string error;
    };
    // Messages are compared whole, including the member lists in their order, so adding, renaming
    // or reordering a member of TestBoard, Image or the node members means changing the texts here
    // too. Some rows sit just past a limit: x 1081 is one pixel beyond the screen, and 99999999999
    // is a whole number too large for a 32-bit integer, which gets the same message as a word.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Get #Board.node.name", "unknown command 'Get'"},
        {"get TestEnemyCard[5]._health", "no object matches 'TestEnemyCard[5]'"},
        {"tap #Nobody", "no object matches '#Nobody'"},
        {"dump TestHint", "no object matches 'TestHint'"},
        {"tap all:TestCard[9]", "no object matches 'all:TestCard[9]'"},
        {"get TestBoard._nothing",
         "TestBoard has no member '_nothing'; its members: _score, _speed, _isRunning, _title, _scoreText, "
         "_portrait, _progress, _panel, _playButton, _field, _firstEnemy, _rows, _names, _missing"},
        {"get TestBoard.text", "TestBoard has no member 'text'; its members: _score, _speed, _isRunning, _title, _scoreText, "
         "_portrait, _progress, _panel, _playButton, _field, _firstEnemy, _rows, _names, _missing"},
        {"get #Portrait.text",
         "'#Portrait' has no member 'text' on its behaviours (Image) nor node.text"},
        {"get #Field.text", "'#Field' has no member 'text' on its behaviours (it has none) nor node.text"},
        {"get #Board.node.colour",
         "no node member 'colour'; node members: name, path, active, activeInHierarchy, localPosition, "
         "worldPosition, anchoredPosition, localScale, localRotation, size, childCount"},
        {"get TestPlayerCard.Slider.value", "'TestPlayerCard' has no behaviour Slider"},
        {"get TestPlayerCard.Image.alpha", "Image has no member 'alpha'; its members: fillAmount, color, picture"},
        {"get #Board", "get needs SELECTOR.MEMBER, as in #LevelText.text, not '#Board'"},
        {"get", "missing argument; the form is: get SELECTOR.MEMBER"},
        {"count Test Card", "bad selector 'Test Card': 'Test Card' is not a class name"},
        {"count EnemyCard[one]", "bad selector 'EnemyCard[one]': 'EnemyCard[one]' has a bad [index]"},
        {"wait 1,5", "malformed number '1,5': wait takes seconds from 0, as in 1.5"},
        {"wait -1", "malformed number '-1': wait takes seconds from 0, as in 1.5"},
        {"frames 2.5", "malformed number '2.5': frames takes a whole number from 0"},
        {"tap-at 100", "tap-at takes two numbers, X and Y, not '100'"},
        {"tap-at 100 y", "malformed number 'y'"},
        {"tap-at 1081 5", "1081 5 lies outside the 1080 x 1920 screen"},
        {"key a", "unknown key 'a'; keys are A-Z, 0-9, Space and Escape"},
        {"key Enter", "unknown key 'Enter'; keys are A-Z, 0-9, Space and Escape"},
        {"scene now", "scene takes no argument, not 'now'"},
        {"load Nowhere", "no scene named 'Nowhere' in the build list (AutomationTestScene)"},
        {"set-store coins 12abc", "malformed JSON '12abc'"},
        {"set-store coins 'text'", "malformed JSON ''text''"},
        {"set-store coins [1]", "set-store takes a number, true, false or a string in double quotes, not '[1]'"},
        {"set-store coins", "missing argument; the form is: set-store KEY JSON"},
        {"set-store ../escape 1",
         "the save store refuses the key ../escape (empty, '.', or holding '/', '\\', '..' or a control character)"},
        {"store a/b", "the save store refuses the key a/b (empty, '.', or holding '/', '\\', '..' or a control character)"},
        {"store \"a b", "the quoted key \"a b has no closing quote"},
        {"store two words", "store takes one key; for a key with blanks write it in double quotes"},
        {"set-pref volume loud", "malformed number 'loud': set-pref takes a whole number"},
        {"set-pref volume 99999999999", "malformed number '99999999999': set-pref takes a whole number"},
        {"set-network maybe", "set-network takes on or off, not 'maybe'"},
        {"set-ads full", "set-ads takes fill, nofill or error, not 'full'"},
        {"advance-clock soon", "malformed number 'soon': advance-clock takes seconds, as in 14400"},
        {"fail-ad-show now", "fail-ad-show takes no argument, not 'now'"},
        {"call #Board", "call needs SELECTOR.OPERATION, as in GoogleAdMobController.ShowBannerAd, not '#Board'"},
        {"call #Board.ShowBannerAd",
         "no behaviour of '#Board' has an operation 'ShowBannerAd' that scripts may call"},
    };
    for (const Case& c : cases) {
        RunOutput run = RunScript("count TestCard\n\n# then the failing command, on line 4\n" + c.command +
                            "\ncount TestCard\n");
        EXPECT_EQ(run.status, 3) << c.command;
        EXPECT_EQ(run.err, "line 4: " + c.error + "\n") << c.command;
        EXPECT_EQ(run.out, "count TestCard = 3\n") << "nothing after the failure may run: " << c.command;
    }
}

// Asking for an absent key answers null and is no failure. Each stored value gets a file of its
// own, named by its key and holding the bare JSON text without a newline, while preferences share
// one file. The ratio keeps its spelling 0.50, which a round trip through a floating-point number
// would shorten to 0.5.
TEST_F(Runner, StoreAndPreferenceValuesReachTheirFiles) {
    RunOutput run = RunScript(
        "store _coins\n"
        "pref _pendingLevelUps\n"
        "set-store _coins 125\n"
        "set-store _playerName \"Ann \\\"the bold\\\"\"\n"
        "set-store \"sound on\" true\n"
        "set-store _ratio 0.50\n"
        "set-pref _pendingLevelUps -2\n"
        "store _coins\n"
        "store _playerName\n"
        "store \"sound on\"\n"
        "store _ratio\n"
        "pref _pendingLevelUps\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "store _coins = null\n"
              "pref _pendingLevelUps = null\n"
              "store _coins = 125\n"
              "store _playerName = \"Ann \\\"the bold\\\"\"\n"
              "store \"sound on\" = true\n"
              "store _ratio = 0.50\n"
              "pref _pendingLevelUps = -2\n");
    // RunScript has destroyed its engine by now, so these reads see the files as a finished game
    // leaves them.
    EXPECT_EQ(ReadFile(Data() / "_coins"), "125");
    EXPECT_EQ(ReadFile(Data() / "_playerName"), "\"Ann \\\"the bold\\\"\"");
    EXPECT_EQ(ReadFile(Data() / "sound on"), "true");
    EXPECT_EQ(ReadFile(Prefs() / "preferences.json"), "{\"_pendingLevelUps\":-2}");
    // Nothing else was written, in the folders or beside them.
    std::vector<std::string> names;
    // Folders are listed along with files, and paths are made relative because the temporary
    // folder's own name is not fixed.
    for (auto& entry : fs::recursive_directory_iterator(folder.Path())) names.push_back(entry.path().lexically_relative(folder.Path()).string());
    // Directory iteration has no defined order, so the names are sorted before the exact
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "data/_coins", "data/_playerName", "data/_ratio",
                                                "data/sound on", "prefs", "prefs/preferences.json"}));
}

// Whatever a value file holds, the answer is one line of compact JSON; text that is not JSON is
// shown as a string, with an error line saying so.
TEST_F(Runner, StoreAnswersOneLineOfCompactJsonForAnyFile) {
    // Blanks between JSON tokens go, but the two inside "Sir  Bolt" stay. Bytes that are not UTF-8
    // become one replacement character each, so \xff\xfe gives two. The last row is 100000
    // brackets that are never closed: it must come back as quoted text, where a reader that
    // recursed once per bracket could run out of stack.
    const struct {
        std::string text, answer;
        bool notJson;
    } files[] = {
        {"  \"Sir  Bolt\"\n", "\"Sir  Bolt\"", false},
        {"\t-0 \n", "-0", false},
        {"[ 1, {\"a\" : 2} ]", "[1,{\"a\":2}]", false},
        {"two\nlines\x1b", "\"two\\nlines\\u001b\"", true},
        {"\xff\xfe", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", true},
        {std::string(100000, '['), "\"" + std::string(100000, '[') + "\"", true},
    };
    for (const auto& file : files) {
        // The trace is cut to 20 characters so that a failure in the row of 100000 brackets does
        // not flood the report.
        SCOPED_TRACE(file.text.substr(0, 20));
        fs::create_directories(Data());
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the engine opens the folder. Opening it again in the next round truncates
        // the previous value.
        std::ofstream(Data() / "k", std::ios::binary) << file.text;
        RunOutput run = RunScript("store k\n");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string line = "store k = " + file.answer + "\n";
        // This has to be an ASSERT: with shorter output the unsigned subtraction below would wrap
        // round and substr would throw.
        ASSERT_GE(run.out.size(), line.size());
        // Only the tail is compared, because text that is not JSON puts an error line before the
        // answer.
        EXPECT_EQ(run.out.substr(run.out.size() - line.size()), line);
        EXPECT_EQ(run.out.find("[error]") != std::string::npos, file.notJson) << run.out.substr(0, 300);
        // One line for the answer and one more for the error. A raw newline from the stored
        // "two\nlines" would raise the count.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), file.notJson ? 2 : 1);
    }
}

// The selector carries an escape sequence that clears a terminal, and a bell. The message must
// show them as the visible text \x1B and \x07, so that printing an error cannot change the user's
// terminal.
TEST_F(Runner, StandardErrorNeverEchoesRawControlCharacters) {
    RunOutput run = RunScript("get #Score\x1b[2J\x07.text\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x07'), std::string::npos);
    EXPECT_NE(run.err.find("\\x1B[2J\\x07"), std::string::npos) << run.err;
}

// Joined to the data folder, the key '..' would name its parent. The check on Data() also pins
// that starting the engine and loading the scene do not create the folder, so these refusals must
// come before anything is made on disk.
TEST_F(Runner, ARefusedKeyTouchesNoFile) {
    RunOutput run = RunScript("set-store .. 1\n");
    EXPECT_EQ(run.status, 3);
    RunOutput run2 = RunScript("set-store a\\b 1\n");
    EXPECT_EQ(run2.status, 3);
    EXPECT_FALSE(fs::exists(Data()));
    EXPECT_FALSE(fs::exists(folder.Path() / "1"));
}

// The chime's pitch is drawn at random, so two chimes give two draws that depend on the seed. The
// last check makes sure the chime and its pitch are in the output at all; without it, the
// comparisons would say nothing about pitch.
TEST_F(Runner, SameSeedSameOutputOtherSeedOtherPitch) {
    const std::string script = "tap button:PlayChime\ntap button:PlayChime\nheard\n";
    RunOutput a = RunScript(script, 60, 7);
    RunOutput b = RunScript(script, 60, 7);
    RunOutput c = RunScript(script, 60, 8);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    EXPECT_NE(a.out.find("\"name\":\"Chime\",\"volume\":0.8,\"pitch\":"), std::string::npos) << a.out;
}

// Asking empties the list: after two vibrations the first felt reports both and the second reports
// none, and opened does the same with the links. The asks at the start show that an empty list is
// an answer, not a failure.
TEST_F(Runner, ServicesReportWhatHappenedSinceTheLastAsk) {
    RunOutput run = RunScript(
        "felt\n"
        "opened\n"
        "tap TestEnemyCard\n"
        "key V\n"
        "tap button:OpenWebsite\n"
        "key O\n"
        "felt\n"
        "felt\n"
        "opened\n"
        "opened\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string out = run.out;
    // The log shares the output with the answers, so its lines are dropped here. The lambda is
    // called on the spot, which makes answers the finished list.
    auto answers = [&out] {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[info]", 0) != 0) lines.push_back(line);
        return lines;
    }();
    EXPECT_EQ(answers, (std::vector<std::string>{
                           "felt = []",
                           "opened = []",
                           "felt = [{\"amplitude\":0.5,\"frequency\":0.25,\"duration\":0.1},"
                           "{\"amplitude\":1.0,\"frequency\":0.5,\"duration\":0.25}]",
                           "felt = []",
                           "opened = [\"https://example.com/deck-heroes\",\"https://example.com/help\"]",
                           "opened = []",
                       }));
}

// The order is not alphabetical, so writing the object through a JSON type that sorts its keys
// would put color first and fail here.
TEST_F(Runner, AReferenceToAnImagePrintsPictureColourAndFillInThatOrder) {
    RunOutput run = RunScript("get TestBoard._portrait\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "TestBoard._portrait = {\"picture\":\"emoji:🦊\",\"color\":[1.0,0.5,0.25,1.0],\"fillAmount\":0.5}\n");
}

// With no hook set the answer is an empty list. The second run sees the new hook because RunScript
// reads the field anew, and the quotes inside a name have to be escaped.
TEST_F(Runner, CatalogueComesFromTheHook) {
    EXPECT_EQ(RunScript("catalogue\n").out, "catalogue = []\n");
    hooks.catalogue = [] { return std::vector<std::string>{"Knight", "Elf \"Archer\""}; };
    EXPECT_EQ(RunScript("catalogue\n").out, "catalogue = [\"Knight\",\"Elf \\\"Archer\\\"\"]\n");
}

// The score falls from 10 to 0 because the board is rebuilt, while the services object lives on
// under Persistent. It is counted both straight after the load and a frame later: a duplicate must
// be gone already, and must not turn up or start the music again once a frame has run.
TEST_F(Runner, LoadRebuildsTheSceneAndKeepsPersistentObjects) {
    RunOutput run = RunScript(
        "tap button:PlayChime\n"
        "load AutomationTestScene\n"
        "get TestBoard._score\n"
        "get TestServices.node.path\n"
        "count all:TestServices\n"
        "frames 1\n"
        "count all:TestServices\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The second scene's Services object gives way to the first: the music starts once.
    EXPECT_EQ(run.out,
              "[info] Music started\n"
              "[info] Chime played, score 10\n"
              "[info] Pointer went down in frame 1\n"
              "TestBoard._score = 0\n"
              "TestServices.node.path = \"Persistent/Services\"\n"
              "count all:TestServices = 1\n"
              "count all:TestServices = 1\n");
}

}  // namespace

// The queries as values (what the bot reads) are the answers the commands print, and fail with
// the commands' own messages.
TEST_F(Runner, QueryValuesAreWhatTheQueryCommandsPrint) {
    // RunScript cannot serve here because it destroys its runner before returning, and this test
    // calls the query methods on a live one. The parts are therefore built by hand, in the same
    // order and for the same reasons.
    std::ostringstream out, err;
    app::LogPrinter printer(out);
    platform::Engine engine(platform::EngineConfig{Data(), Prefs()});
    engine.RegisterScene(std::string(app::AutomationTestSceneName), app::BuildAutomationTestScene);
    engine.LoadSceneNow(app::AutomationTestSceneName);
    app::HeadlessDriver driver(60);
    app::ScriptRunner runner(engine, driver, app::RunnerSettings{60, {}}, out, err);
    // Puts the game in a state worth asking about: a score of 10 and two stored values. Later
    // calls to Run on the same runner carry on from this state.
    ASSERT_EQ(runner.Run("frames 2\ntap button:PlayChime\nset-store coins 12\nset-store name \"Ann\"\n"), 0) << err.str();

    // What a command prints for one query: its answer line without the echo.
    auto printed = [&](const std::string& command, const std::string& echo) {
        // Drops what earlier commands printed, so that the buffer holds the answer to this command
        // alone.
        out.str({});
        EXPECT_EQ(runner.Run(command), 0) << command << ": " << err.str();
        std::string line = out.str();
        // The echo must open the buffer, so a log line printed ahead of the answer would also fail
        // here: a query may not cause one.
        EXPECT_TRUE(line.starts_with(echo + " = ")) << line;
        return line.substr(echo.size() + 3, line.size() - echo.size() - 4);
    };
    // The echo differs by command: get and dump repeat only their argument, while count and store
    // repeat the command word as well, which is why the loops below pass different second
    // arguments.
    for (const char* reference : {"#ScoreText.text", "TestBoard._score", "#Board.node.localScale",
                                  "@AutomationTestScene/Field/Card[1].TestEnemyCard._health", "TestBoard._firstEnemy"})
        EXPECT_EQ(runner.GetValue(reference).dump(), printed(std::string("get ") + reference, reference)) << reference;
    for (const char* selector : {"TestBoard", "#Label[1]"})
        EXPECT_EQ(runner.DumpValue(selector).dump(), printed(std::string("dump ") + selector, selector)) << selector;
    // The last selector matches nothing. For count that is an answer with status 0, unlike get and
    // dump, which fail when no object matches.
    for (const char* selector : {"TestEnemyCard", "all:TestEnemyCard", "button:PlayChime", "#Nothing"})
        EXPECT_EQ(std::to_string(runner.CountOf(selector)),
                  printed(std::string("count ") + selector, std::string("count ") + selector))
            << selector;
    // The absent key checks that a missing value is null by both routes and not an error.
    for (const char* key : {"coins", "name", "absent"})
        EXPECT_EQ(runner.StoreValue(key).dump(), printed(std::string("store ") + key, std::string("store ") + key))
            << key;
    EXPECT_EQ(runner.SceneName(), std::optional<std::string>("AutomationTestScene"));

    // Pairs a command with the direct call that must fail with the same message.
    struct Failure {
        std::string command;
        std::function<void()> query;
    };
    for (const Failure& f : std::vector<Failure>{{"get #Board.nothing", [&] { runner.GetValue("#Board.nothing"); }},
                                                 {"get Board", [&] { runner.GetValue("Board"); }},
                                                 {"dump #Nobody", [&] { runner.DumpValue("#Nobody"); }},
                                                 {"count ", [&] { runner.CountOf(""); }},
                                                 {"store ../up", [&] { runner.StoreValue("../up"); }}}) {
        // Clears the previous failure's line. The runner stays usable after a failed command, and
        // its line numbers start again at 1 with each Run.
        err.str({});
        ASSERT_EQ(runner.Run(f.command), app::ScriptRunner::ExitCommandFailed) << f.command;
        std::string expected = err.str().substr(std::string("line 1: ").size());
        expected.pop_back();  // the newline
        try {
            f.query();
            // A query that returned normally would skip the catch block and pass unnoticed without
            // this.
            ADD_FAILURE() << f.command << " answered";
        } catch (const app::ScriptRunner::CommandFailed& failed) {
            EXPECT_EQ(failed.what, expected) << f.command;
        }
    }
}
