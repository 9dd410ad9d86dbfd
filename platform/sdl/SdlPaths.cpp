#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace platform::sdl {
namespace {

std::filesystem::path BaseFolder() {
    char* base = SDL_GetPrefPath("DeckHeroes", "DeckHeroes");
    if (!base) return std::filesystem::temp_directory_path() / "DeckHeroes";
    std::filesystem::path path(base);
    SDL_free(base);
    return path;
}

}  // namespace

std::filesystem::path DefaultDataFolder() { return BaseFolder() / "save"; }
std::filesystem::path DefaultPrefsFolder() { return BaseFolder() / "prefs"; }

std::filesystem::path DefaultKeptFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return BaseFolder();
    std::error_code ec;
    const std::filesystem::path documents = std::filesystem::path(home) / "Documents";
    if (std::filesystem::is_directory(documents, ec)) return documents;
    return home;
}

}  // namespace platform::sdl
