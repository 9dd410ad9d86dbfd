// The window library's functions: the window driver, the headless screenshot, SDL's per-user
// folders. Built into deck-heroes-window.so for the desktop program, linked in elsewhere.
#include <tuple>

#include "app/WindowDriver.h"
#include "app/WindowLibrary.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/Window.h"

namespace app {
namespace {

std::unique_ptr<WindowRun> OpenWindow(int fallbackFps, std::optional<std::pair<int, int>> size, std::string* why) {
    platform::sdl::WindowSettings settings;
    if (size) std::tie(settings.width, settings.height) = *size;
    return WindowDriver::Open(fallbackFps, why, settings);
}

}  // namespace

const WindowLibrary& WindowLibraryFunctions() {
    static const WindowLibrary functions{OpenWindow, platform::sdl::SaveScreenshot, platform::sdl::DefaultDataFolder,
                                         platform::sdl::DefaultPrefsFolder, platform::sdl::Window::ShowMessage};
    return functions;
}

}  // namespace app

// What app/WindowLibraryLoader.cpp looks up in the loaded library: a plain C name, so that no
// compiler's name mangling stands between the two.
extern "C" const app::WindowLibrary* DeckHeroesWindowLibrary() { return &app::WindowLibraryFunctions(); }
