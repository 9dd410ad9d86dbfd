/*
 * Places the save and preference folders side by side under one per-user base folder obtained from
 * SDL.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace platform::sdl {
namespace {

std::filesystem::path BaseFolder() {
    char* base = SDL_GetPrefPath("DeckHeroes", "DeckHeroes");
    // Without a preference path, the system's temporary folder serves as the base.
    if (!base) return std::filesystem::temp_directory_path() / "DeckHeroes";
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
}

}  // namespace

std::filesystem::path DefaultDataFolder() { return BaseFolder() / "save"; }
std::filesystem::path DefaultPrefsFolder() { return BaseFolder() / "prefs"; }

}  // namespace platform::sdl
