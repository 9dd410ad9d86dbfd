#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--prefs-dir" || arg == "--scene" ||
                   arg == "--seed" || arg == "--fps" || arg == "--bot") {
            if (!value(v)) return fail("option " + arg + " needs a value");
            if (arg == "--script") line.scriptPath = v;
            else if (arg == "--data-dir") line.dataDir = v;
            else if (arg == "--prefs-dir") line.prefsDir = v;
            else if (arg == "--scene") line.scene = v;
            else if (arg == "--seed") {
                if (!ParseNumber(v, line.seed)) return fail("--seed needs a whole number, not '" + v + "'");
                line.seedGiven = true;
            } else if (arg == "--fps") {
                if (!ParseNumber(v, line.fps) || line.fps < 1 || line.fps > 1000)
                    return fail("--fps needs a whole number from 1 to 1000, not '" + v + "'");
            } else {
                int levels = 0;
                if (!ParseNumber(v, levels) || levels < 0) return fail("--bot needs a level count, not '" + v + "'");
                line.botLevels = levels;
            }
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (line.scriptPath && line.botLevels) return fail("--script and --bot cannot be used together");
    if ((line.scriptPath || line.botLevels) && !line.headless && line.botLevels)
        return fail("--bot runs headless only; add --headless");
    return ParseResult{line, {}};
}

std::string Usage() {
    return "usage: deck-heroes [--headless] [--script FILE | --bot N] [--data-dir DIR] [--prefs-dir DIR] "
           "[--seed N] [--scene NAME] [--fps N]";
}

}  // namespace app
