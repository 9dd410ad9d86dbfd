#pragma once
// The per-user folders of the game, from SDL's preference path. The call is cheap and needs no
// window. Both can be overridden on the command line (--data-dir, --prefs-dir).
#include <filesystem>

namespace platform::sdl {

// The app data folder: save-store files and the settings file.
std::filesystem::path DefaultDataFolder();
// The preference store's folder, beside (never inside) the app data folder.
std::filesystem::path DefaultPrefsFolder();

}  // namespace platform::sdl
