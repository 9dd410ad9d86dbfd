#pragma once
// The per-user folders of the game, from SDL's preference path. The call is cheap and needs no
// window. Each can be overridden on the command line (--data-dir, --prefs-dir, --copy-file).
#include <filesystem>

namespace platform::sdl {

// The app data folder: save-store files and the settings file.
std::filesystem::path DefaultDataFolder();
// The preference store's folder, beside (never inside) the app data folder.
std::filesystem::path DefaultPrefsFolder();
// Where a file the player keeps goes (a copy of their progress): the user's documents folder
// (~/Documents), or the home folder when there is none; the app's own folder without a home.
std::filesystem::path DefaultKeptFolder();

}  // namespace platform::sdl
