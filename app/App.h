#pragma once
// The whole program behind main(): reads the command line, prepares the folders, the random
// source and the engine with the build's scenes, starts the first scene and hands the run to a
// driver. Streams are parameters so that tests run the program in-process.
//
// Exit status: 0 when every command ran, 1 when the game cannot start (its content does not
// load), 2 for bad usage (the reason and a usage line on the error stream), 3 when a script
// command failed (one line naming the script line), 4 when another game runs on the same data
// folder (one line saying so; the window build shows it in a message box too).
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// What the app needs from parts of the game that it does not build itself.
struct AppHooks {
    // The character names of the card catalogue's templates, in order.
    std::function<std::vector<std::string>()> catalogue;
};

inline constexpr int ExitCannotStart = 1;
inline constexpr int ExitBadUsage = 2;
// Another game runs on the same data folder (platform/FolderLock.h): one line says so.
inline constexpr int ExitFolderInUse = 4;

// `args` are the arguments after the program name; `in` is read when the script is "-".
int RunApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const AppHooks& hooks);

}  // namespace app
