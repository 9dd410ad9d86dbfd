// The desktop program's window library: deck-heroes-window.so beside the program, loaded on the
// first call. The library's undefined names (the engine, the scenes, the runner) are the
// program's own, which it exports for this (CMakeLists.txt), so there is one engine and one of
// every single instance, whichever side calls.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "app/WindowLibrary.h"

namespace app {
namespace {

constexpr const char* kLibraryName = "deck-heroes-window.so";
constexpr const char* kEntryName = "DeckHeroesWindowLibrary";

std::filesystem::path ProgramFolder() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path();
}

struct Loaded {
    const WindowLibrary* library = nullptr;
    std::string why;
};

Loaded Load() {
    const std::filesystem::path file = ProgramFolder() / kLibraryName;
    // Names bound on first use, as the program's own libraries are: binding all of SDL's tree at
    // once would cost the window's first frame.
    void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return {nullptr, std::string("the window library cannot be loaded: ") + dlerror()};
    using Entry = const WindowLibrary* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntryName));
    if (!entry) return {nullptr, file.string() + " is not the game's window library"};
    return {entry(), {}};  // never unloaded: the window and the canvas live until the process ends
}

}  // namespace

const WindowLibrary* GetWindowLibrary(std::string* why) {
    static const Loaded loaded = Load();
    if (!loaded.library && why) *why = loaded.why;
    return loaded.library;
}

}  // namespace app
