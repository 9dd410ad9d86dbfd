#pragma once
// What a run needs of the window build's libraries (SDL and everything it pulls in: X11, Wayland,
// the sound server's client ...): a window, a screenshot, the per-user folders. Loading that tree
// costs a headless process most of its start-up, so the desktop program does without it until a
// run asks for one of these (app/WindowLibraryLoader.cpp finds deck-heroes-window.so beside the
// program); the web build, the tests and the benchmarks have it linked in
// (app/WindowLibraryLinked.cpp). Either way the functions are those of app/WindowLibraryTable.cpp.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Driver.h"

namespace platform {
class Engine;
}  // namespace platform

namespace app {

// A run in a real window: the driver, and the window build's services for the engine.
class WindowRun : public Driver {
public:
    // The one line the game prints when it has no display to open its window on (exit status 2).
    static constexpr std::string_view NoDisplayMessage =
        "No display found: run with --headless --script FILE to play without a window";

    // Gives the engine the sound device, the controller rumble and the system's link opener.
    virtual void InstallServices(platform::Engine& engine) = 0;
    // Frames until the player closes the window: a run without a script. `keepAlive` owns what
    // the frames use (the engine among it): in a web page this call leaves before the frames run,
    // and they keep it for the page's life.
    virtual void RunUntilClosed(platform::Engine& engine, std::shared_ptr<void> keepAlive) = 0;
};

struct WindowLibrary {
    // Opens the window (`size`: --screen's pixels, else the default); nullptr when there is no
    // display (the reason in `why`).
    std::unique_ptr<WindowRun> (*openWindow)(int fallbackFps, std::optional<std::pair<int, int>> size,
                                             std::string* why);
    // Draws the engine's current frame into a PNG of the display's size; false (with an error
    // line in the log) when it cannot be written.
    bool (*saveScreenshot)(platform::Engine& engine, const std::filesystem::path& file);
    // The per-user folders: the save store's and the preference store's.
    std::filesystem::path (*defaultDataFolder)();
    std::filesystem::path (*defaultPrefsFolder)();
    // A message box over the desktop (a second game on a data folder in use); nothing without a
    // display.
    void (*showMessage)(const std::string& title, const std::string& text);
};

// This program's window library, loaded on the first call where it is not linked in; nullptr
// (the reason in `why`) when it cannot be had. The library stays for the rest of the process.
const WindowLibrary* GetWindowLibrary(std::string* why = nullptr);

// The functions themselves (app/WindowLibraryTable.cpp): what the linked and the loaded form hand out.
const WindowLibrary& WindowLibraryFunctions();

}  // namespace app
