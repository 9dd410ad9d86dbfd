// deck-heroes: the game. `deck-heroes --help` lists the options; docs/automation.md describes
// scripted headless runs.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunApp(args, std::cin, std::cout, std::cerr, app::AppHooks{});
}
