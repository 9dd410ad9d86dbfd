#pragma once
// How field cards grow with the player's progress when they are created, with no card behind it.
// T is the number of completed levels (battle/FieldScaling.h reads it); divisions drop the
// remainder.
//
//   enemy (not a boss): health + a draw from T/2 up to T; damage and armor x (1 + T/3)
//   bonus card:         value + a draw from T/2 up to T, whatever its type
//
// A boss keeps its authored numbers, and an enemy's experience never grows.
namespace battle {

// A whole number to draw from `from` up to `to`, `to` excluded (`from` when they are equal), as
// platform::Random::Range(int, int) draws it.
struct GrowthDraw {
    int from = 0;
    int to = 0;
};

// The random part added to an enemy's health and to a bonus card's value.
constexpr GrowthDraw ExtraValueDraw(int completedLevels) { return {completedLevels / 2, completedLevels}; }

// The factor of an enemy's damage and armor.
constexpr int EnemyStatFactor(int completedLevels) { return 1 + completedLevels / 3; }

}  // namespace battle
