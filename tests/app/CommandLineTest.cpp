/*
 * Feeds argument lists to ParseCommandLine and checks its result, which carries a parsed
 * commandLine on success and an error text on refusal. Split builds most of the lists from one
 * readable string, while arguments that contain a space or are empty go in as ready-made lists.
 * The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

namespace {

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed. Runs of spaces
    // yield no empty words: "a  b" gives "a" and "b".
    for (char c : text + " ") {
        if (c != ' ') word += c;
        else if (!word.empty()) words.push_back(std::exchange(word, {}));
    }
    return words;
}

TEST(CommandLine, ReadsEveryOptionOfTheContract) {
    auto result = ParseCommandLine(Split(
        "--headless --script run.script --data-dir /tmp/d --prefs-dir /tmp/p --seed 18446744073709551615 "
        "--scene MapScene --fps 30"));
    // Stops the test on a refusal, because the next line dereferences commandLine.
    ASSERT_TRUE(result.commandLine) << result.error;
    const app::CommandLine& line = *result.commandLine;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.scriptPath, "run.script");
    EXPECT_EQ(line.dataDir, "/tmp/d");
    EXPECT_EQ(line.prefsDir, "/tmp/p");
    // This is 2^64 - 1, the largest 64-bit unsigned value, so parsing through a signed or
    // floating-point type would show up here.
    EXPECT_EQ(line.seed, 18446744073709551615ull);
    EXPECT_EQ(line.scene, "MapScene");
    EXPECT_EQ(line.fps, 30);
}

TEST(CommandLine, TheCopyFileIsTheOneGivenOrNoneForTheDefault) {
    // Passed as a list because Split would cut the path at its space into two arguments.
    auto given = ParseCommandLine({"--headless", "--script", "run.script", "--copy-file", "/tmp/c/my copy.json"});
    ASSERT_TRUE(given.commandLine) << given.error;
    EXPECT_EQ(given.commandLine->copyFile, "/tmp/c/my copy.json");
    auto none = ParseCommandLine(Split("--headless --script run.script"));
    ASSERT_TRUE(none.commandLine) << none.error;
    EXPECT_FALSE(none.commandLine->copyFile);
    EXPECT_FALSE(ParseCommandLine(Split("--headless --script run.script --copy-file")).commandLine);
}

TEST(CommandLine, DefaultsAndStandardInput) {
    // A lone "-" must count as the value of --script although it starts like an option.
    auto result = ParseCommandLine({"--script", "-", "--headless"});
    ASSERT_TRUE(result.commandLine) << result.error;
    EXPECT_EQ(result.commandLine->scriptPath, "-");
    EXPECT_EQ(result.commandLine->fps, 60);
    EXPECT_FALSE(result.commandLine->seed);
    EXPECT_FALSE(result.commandLine->dataDir);
    EXPECT_TRUE(result.commandLine->networkOn);
    EXPECT_EQ(result.commandLine->ads, platform::AdFill::Fill);
}

TEST(CommandLine, ReadsTheNetworkAndTheAdsFill) {
    auto result = ParseCommandLine(Split("--headless --script a --network off --ads error"));
    ASSERT_TRUE(result.commandLine) << result.error;
    EXPECT_FALSE(result.commandLine->networkOn);
    EXPECT_EQ(result.commandLine->ads, platform::AdFill::Error);
    // The second call reverses the network setting and changes the ad fill, so a parser stuck on
    // one value fails.
    result = ParseCommandLine(Split("--headless --script a --network on --ads nofill"));
    ASSERT_TRUE(result.commandLine) << result.error;
    EXPECT_TRUE(result.commandLine->networkOn);
    EXPECT_EQ(result.commandLine->ads, platform::AdFill::NoFill);
}

TEST(CommandLine, RefusesBadUsageWithAReason) {
    struct Case {
        const char* args;
        const char* error;
    };
    // Errors are compared whole, so rewording a message means changing its row. In the third row
    // --seed must not be swallowed as the script's name, while -1 does reach the number check. The
    // twenty-digit seed exceeds 18446744073709551615 and must be refused, not wrapped.
    const Case cases[] = {
        {"--headless --script a --speed 2", "unknown option '--speed'"},
        {"--headless --script", "option --script needs a value"},
        {"--headless --script --seed 3", "option --script needs a value"},
        {"--headless --script a --seed -1", "--seed needs a whole number from 0, not '-1'"},
        {"--headless --script a --seed 1e3", "--seed needs a whole number from 0, not '1e3'"},
        {"--headless --script a --seed 99999999999999999999", "--seed needs a whole number from 0, not '99999999999999999999'"},
        {"--headless --script a --fps 0", "--fps needs a whole number from 1 to 1000, not '0'"},
        {"--headless --script a --fps 60.5", "--fps needs a whole number from 1 to 1000, not '60.5'"},
        {"--headless --script a --script b", "option --script is given twice"},
        {"--headless", "--headless needs something to run: --script FILE (or --bot N)"},
        {"--headless --script a --bot 3", "--script and --bot cannot be used together"},
        {"--headless --script a --network maybe", "--network takes on or off, not 'maybe'"},
        {"--headless --script a --ads full", "--ads takes fill, nofill or error, not 'full'"},
        {"stray.script", "unknown option 'stray.script'"},
    };
    for (const Case& c : cases) {
        auto result = ParseCommandLine(Split(c.args));
        EXPECT_FALSE(result.commandLine) << c.args;
        EXPECT_EQ(result.error, c.error) << c.args;
    }
}

TEST(CommandLine, AnEmptyFolderIsRefused) {
    // Split would drop the empty argument, and the case would then test a missing value instead.
    auto result = ParseCommandLine({"--headless", "--script", "a", "--data-dir", ""});
    EXPECT_FALSE(result.commandLine);
}

}  // namespace
