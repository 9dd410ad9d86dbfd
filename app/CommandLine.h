#pragma once
// The game's command line: how it runs (window or headless, script, bot) and where it keeps its
// files. Parsing never exits the process and never touches a file; the caller prints the error
// and Usage() on failure (exit status 2).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/LocalAdsService.h"

namespace app {

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::string> scriptPath;  // "-" reads standard input
    std::optional<std::string> dataDir;
    std::optional<std::string> prefsDir;
    // The file the settings menu saves a copy of the progress to and loads it from.
    std::optional<std::string> copyFile;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;
    int fps = 60;
    // --screen WxH: the display the game is shown on, in pixels (headless: the screenshots' size).
    std::optional<std::pair<int, int>> screen;
    std::optional<int> botLevels;
    // How the local consent service behaves: "required" (until the player answers),
    // "not-required" or "error".
    std::string consent = "required";
    // The device's network, and what the local ads service's loads deliver.
    bool networkOn = true;
    platform::AdFill ads = platform::AdFill::Fill;
};

struct ParseResult {
    std::optional<CommandLine> commandLine;
    std::string error;  // set when commandLine is empty
};

// `args` are the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// "fill", "nofill" or "error": what the local ads service's loads deliver.
std::optional<platform::AdFill> ParseAdFill(std::string_view text);

}  // namespace app
