/*
 * Turns the program's arguments into a CommandLine, or into a message that tells the user what is
 * wrong. One pass over the arguments checks and stores each option by itself, and the first
 * mistake ends it. Rules about options that depend on each other wait until the pass is over, so
 * the order in which options are given doesn't matter.
 */
#include "app/CommandLine.h"

#include <set>

#include "app/ScriptNumbers.h"

namespace app {

// A failure carries no CommandLine, only the message, so values stored before the mistake are
// dropped with it. Success carries the line and an empty message.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Parsing goes on after help, so a mistake in a later argument is still reported instead
        // of the help.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        if (arg == "--headless") {
            line.headless = true;
            continue;
        }
        // An option listed here also needs its own branch below, because the last else takes
        // whatever is left as --bot.
        bool takesValue = arg == "--script" || arg == "--data-dir" || arg == "--prefs-dir" || arg == "--copy-file" || arg == "--scene" ||
                          arg == "--seed" || arg == "--fps" || arg == "--bot" || arg == "--consent" ||
                          arg == "--network" || arg == "--ads" ||
                          arg == "--screen";
        if (!takesValue) return fail("unknown option '" + arg + "'");
        // Only options with a value are held to one use; repeating --headless or --help just sets
        // the same flag again.
        if (!seen.insert(arg).second) return fail("option " + arg + " is given twice");
        // A value that looks like the next option means the value was left out ("-" alone is
        // standard input for --script).
        if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1].starts_with("--")))
            return fail("option " + arg + " needs a value");
        // Steps past the value so that the loop doesn't read it as an option. A text such as -5
        // gets this far, as only two dashes mark a missing value.
        const std::string& v = args[++i];
        // The three numeric options are let through when empty, so that their own checks answer
        // with the range or kind of number wanted.
        if (v.empty() && arg != "--seed" && arg != "--fps" && arg != "--bot")
            return fail("option " + arg + " needs a value, not an empty text");
        if (arg == "--script") {
            line.scriptPath = v;
        } else if (arg == "--data-dir") {
            line.dataDir = v;
        } else if (arg == "--prefs-dir") {
            line.prefsDir = v;
        } else if (arg == "--copy-file") {
            line.copyFile = v;
        } else if (arg == "--scene") {
            line.scene = v;
        } else if (arg == "--consent") {
            if (v != "required" && v != "not-required" && v != "error")
                return fail("--consent takes required, not-required or error, not '" + v + "'");
            line.consent = v;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseUnsigned(v, seed)) return fail("--seed needs a whole number from 0, not '" + v + "'");
            line.seed = seed;
        } else if (arg == "--fps") {
            // The number is parsed straight into the line, which is harmless on failure because
            // fail returns without it.
            if (!ParseWholeNumber(v, line.fps) || line.fps < 1 || line.fps > 1000)
                return fail("--fps needs a whole number from 1 to 1000, not '" + v + "'");
        } else if (arg == "--network") {
            if (v != "on" && v != "off") return fail("--network takes on or off, not '" + v + "'");
            line.networkOn = v == "on";
        } else if (arg == "--ads") {
            std::optional<platform::AdFill> fill = ParseAdFill(v);
            if (!fill) return fail("--ads takes fill, nofill or error, not '" + v + "'");
            line.ads = *fill;
        } else if (arg == "--screen") {
            // Splits at the first x: 1080x2400 gives 1080 and 2400. The missing x must be tested
            // first, since adding 1 to npos wraps to 0 and the height would be read from the start
            // of the text.
            const std::size_t by = v.find('x');
            int width = 0, height = 0;
            if (by == std::string::npos || !ParseWholeNumber(v.substr(0, by), width) ||
                !ParseWholeNumber(v.substr(by + 1), height) || width < 16 || height < 16 || width > 8192 ||
                height > 8192)
                return fail("--screen needs a size WxH in pixels from 16 to 8192 (1080x2400), not '" + v + "'");
            line.screen = std::pair{width, height};
        } else {
            // Only --bot is left here. Zero is accepted and still counts as given, because the
            // checks below ask whether botLevels is set, not how large it is.
            int levels = 0;
            if (!ParseWholeNumber(v, levels) || levels < 0)
                return fail("--bot needs a level count (a whole number from 0), not '" + v + "'");
            line.botLevels = levels;
        }
    }
    // Help comes before the combination rules, so --headless --help succeeds although --headless
    // alone has nothing to run.
    if (line.help) return ParseResult{line, {}};
    if (line.scriptPath && line.botLevels) return fail("--script and --bot cannot be used together");
    if (line.botLevels && !line.headless) return fail("--bot runs headless only; add --headless");
    if (line.headless && !line.scriptPath && !line.botLevels)
        return fail("--headless needs something to run: --script FILE (or --bot N)");
    return ParseResult{line, {}};
}

// Matches the exact lower-case words; anything else gives nothing, which the caller turns into its
// own message.
std::optional<platform::AdFill> ParseAdFill(std::string_view text) {
    if (text == "fill") return platform::AdFill::Fill;
    if (text == "nofill") return platform::AdFill::NoFill;
    if (text == "error") return platform::AdFill::Error;
    return std::nullopt;
}

// This text is written by hand, so a new option or accepted value has to be added here as well as
// in the parser.
std::string Usage() {
    return "usage: deck-heroes [--headless] [--script FILE|- | --bot N] [--data-dir DIR] [--prefs-dir DIR] "
           "[--copy-file FILE] "
           "[--seed N] [--scene NAME] [--fps N] "
           "[--consent required|not-required|error] [--network on|off] [--ads fill|nofill|error]"
           " [--screen WxH]";
}

}  // namespace app
