// The program's start: bad usage ends with exit status 2, a reason and the usage line, before
// any file is touched; a script can come from standard input.
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>

#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "platform/Engine.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// The status starts at -1, which is neither 0 nor 2, so a run that was never made cannot pass for
// one of the results expected here.
struct AppRun {
    int status = -1;
    std::string out, err;
};

// The build list as an error message names it: "A, B, C".
std::string BuildListText() {
    // The names come from a throwaway engine with the program's own scenes registered, so the
    // expected message follows any change to the list.
    testing_support::TestEngine game;
    app::RegisterScenes(game.engine());
    std::string names;
    for (auto& name : game->BuildList()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Runs the whole program in-process: `input` stands for standard input, and the default empty text
// means a script read from there ends at once.
AppRun RunWith(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    AppRun run;
    run.status = app::RunApp(args, in, out, err, {});
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(App, BadUsageExitsWithTwoAndTouchesNothing) {
    TempFolder folder;
    std::string data = (folder.Path() / "data").string(), prefs = (folder.Path() / "prefs").string();
    std::string script = (folder.Path() / "run.script").string();
    // The unnamed stream closes at the end of this statement, so the script is on disk before any
    // run reads it. It would write to the store if it were run.
    std::ofstream(script) << "set-store _coins 1\n";
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // The folder given as a script matters because Linux lets a folder be opened as a stream and
    // fails only on reading. The `/./` case spells the data folder itself another way, so
    // comparing the paths as plain text would miss it.
    const Case cases[] = {
        {{"--headless", "--script", script, "--colour", "red"}, "unknown option '--colour'"},
        {{"--headless", "--script"}, "option --script needs a value"},
        {{"--headless", "--script", (folder.Path() / "missing.script").string(), "--data-dir", data},
         "cannot read the script '" + (folder.Path() / "missing.script").string() + "'"},
        {{"--headless", "--script", folder.Path().string(), "--data-dir", data},
         "cannot read the script '" + folder.Path().string() + "'"},
        {{"--headless", "--script", script, "--data-dir", data, "--prefs-dir", data + "/prefs"},
         "the preference folder must not lie inside the data folder (a reset of progress would erase it)"},
        {{"--headless", "--script", script, "--data-dir", data, "--prefs-dir", data + "/./"},
         "the preference folder must not lie inside the data folder (a reset of progress would erase it)"},
        {{"--headless", "--script", script, "--data-dir", data, "--prefs-dir", prefs, "--scene", "Moon"},
         "--scene Moon is not in the build list (" + BuildListText() + ")"},
    };
    for (const Case& c : cases) {
        AppRun run = RunWith(c.args);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_EQ(run.err, "deck-heroes: " + c.reason + "\n" + app::Usage() + "\n");
        EXPECT_EQ(run.out, "");
    }
    // Checked once after the loop: the test itself creates neither folder, so finding one would
    // mean that some rejected run got as far as its storage.
    EXPECT_FALSE(fs::exists(data));
    EXPECT_FALSE(fs::exists(prefs));
}

TEST(App, WithoutADisplayTheWindowBuildSaysHowToRunHeadless) {
    // No display of any kind: the game must not open a window on the desktop running the tests.
    struct SavedVariable {
        // Clears one environment variable for the life of the object. An unset variable is kept as
        // nullopt, apart from one set to an empty value, and stays unset afterwards.
        std::string name;
        std::optional<std::string> value;
        explicit SavedVariable(std::string n) : name(std::move(n)) {
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // `name` is used because `n` has already been moved from.
            if (const char* v = std::getenv(name.c_str())) value = v;
            ::unsetenv(name.c_str());
        }
        ~SavedVariable() {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
        }
    };
    // SDL_VIDEODRIVER is cleared too, since it can select a driver that needs no display. All
    // three must outlive the run below.
    SavedVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    AppRun run = RunWith({"--fps", "30"});
    EXPECT_EQ(run.status, 2);
    // The status is that of bad usage, but the whole text is this one line, without the usage.
    EXPECT_EQ(run.err, "No display found: run with --headless --script FILE to play without a window\n");
}

TEST(App, TheTestScenesComeLastSoTheGamesScenesKeepTheirPositions) {
    testing_support::TestEngine game;
    app::RegisterScenes(game.engine());
    // The vectors are compared in order and length, so a test scene registered before or between
    // the game's scenes fails here.
    std::vector<std::string> expected(shell::scene_names::BuildList.begin(), shell::scene_names::BuildList.end());
    expected.push_back("AutomationTestScene");
    expected.push_back("AdsTestScene");
    EXPECT_EQ(game->BuildList(), expected);
}

TEST(App, TheSeedOptionSeedsTheRandomSource) {
    auto runWithSeed = [](const std::string& seed) {
        // Each run gets fresh folders, so nothing stored by an earlier one can account for equal
        // or different output.
        TempFolder folder;
        AppRun run = RunWith({"--headless", "--script", "-", "--data-dir", (folder.Path() / "data").string(),
                              "--prefs-dir", (folder.Path() / "prefs").string(), "--scene", "AutomationTestScene",
                              "--seed", seed},
                             "tap button:PlayChime\nheard\n");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    std::string first = runWithSeed("7");
    // The expected text stops before the pitch's number, which is left to the comparisons below.
    EXPECT_NE(first.find("{\"name\":\"Chime\",\"volume\":0.8,\"pitch\":"), std::string::npos) << first;
    EXPECT_EQ(runWithSeed("7"), first);
    // Without this check, a program that ignored the seed would still pass the equality above.
    EXPECT_NE(runWithSeed("8"), first);
}

TEST(App, HelpPrintsTheUsage) {
    AppRun run = RunWith({"--help"});
    EXPECT_EQ(run.status, 0);
    // Help that was asked for goes to standard output with status 0; bad usage prints the same
    // text to the error stream.
    EXPECT_EQ(run.out, app::Usage() + "\n");
}

TEST(App, ReadsTheScriptFromAFileOrStandardInput) {
    TempFolder folder;
    std::string script = (folder.Path() / "run.script").string();
    // The lines end in `\r\n` on purpose: a carriage return left on would become part of the
    // command or its value.
    std::ofstream(script) << "scene\r\nset-store _coins 7\r\n";
    // Both runs share these folders, and their order matters: the second reads back the 7 that the
    // first one stored.
    std::vector<std::string> common{"--headless", "--data-dir", (folder.Path() / "data").string(), "--prefs-dir",
                                    (folder.Path() / "prefs").string(), "--scene", "AutomationTestScene"};
    auto fromFile = common;
    fromFile.insert(fromFile.end(), {"--script", script});
    AppRun file = RunWith(fromFile);
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out, "scene = \"AutomationTestScene\"\n");

    auto fromInput = common;
    fromInput.insert(fromInput.end(), {"--script", "-"});
    AppRun input = RunWith(fromInput, "store _coins\n");
    EXPECT_EQ(input.status, 0) << input.err;
    EXPECT_EQ(input.out, "store _coins = 7\n");
}

}  // namespace
