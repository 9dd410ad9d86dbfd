#pragma once
// Where the win window's next button leads, with no scene behind it: back to the map after every
// 5th and 6th completed level (5, 6, 10, 12, 15, 18, 20 ...), otherwise straight into the next
// battle.
namespace battle {

// `completedLevels` counts the level just won.
constexpr bool ReturnsToMap(int completedLevels) { return completedLevels % 5 == 0 || completedLevels % 6 == 0; }

}  // namespace battle
