#pragma once
// The game's scenes by name, and the build list that orders them. Buttons that load a scene by
// its position in the list rely on this order: a reset of progress starts the app again at
// position 0 (the splash), the settings menu's restart loads position 1 (the entry screen) and
// the battle's restart position 2 (the level, played again). The automation runner's test scene
// is registered after these.
#include <array>
#include <string_view>

namespace shell::scene_names {

inline constexpr std::string_view Splash = "SplashScene";
inline constexpr std::string_view Entry = "EntryScene";
inline constexpr std::string_view Game = "GameScene";
inline constexpr std::string_view Map = "MapScene";
inline constexpr std::string_view Inventory = "InventoryScene";

inline constexpr std::array<std::string_view, 5> BuildList{Splash, Entry, Game, Map, Inventory};

// The position of a scene in the build list.
constexpr int PositionOf(std::string_view name) {
    for (std::size_t i = 0; i < BuildList.size(); ++i)
        if (BuildList[i] == name) return static_cast<int>(i);
    return -1;
}

inline constexpr int SplashPosition = PositionOf(Splash);
inline constexpr int EntryPosition = PositionOf(Entry);
inline constexpr int GamePosition = PositionOf(Game);

}  // namespace shell::scene_names
