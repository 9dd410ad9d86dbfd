#pragma once
// The small parts that both card looks (player cards and field cards) are made of: a sized child
// node, a picture, an emoji icon, and the bold white outlined label the cards' numbers use (it
// shrinks a line that is wider than its place).
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform

namespace scenes::card_parts {

platform::Node& Part(platform::Node& parent, std::string name, platform::Vec3 position, platform::Vec2 size);
platform::Image* Picture(platform::Node& parent, std::string name, std::string picture, platform::Vec3 position,
                         platform::Vec2 size);
// A square emoji picture of `size` units.
platform::Image* Icon(platform::Node& parent, std::string name, std::string_view emoji, platform::Vec3 position,
                      float size);
platform::Text* Label(platform::Node& parent, std::string name, platform::Vec3 position, platform::Vec2 size,
                      float fontSize);

// The three numbers of a card that fights (❤️ health, ⚔️ damage, 🛡️ armor), each under its icon,
// at the cards' number size even on the smallest phone at the cards' smallest scale (0.8). Three
// numbers of four digits never fit one row of a card, so each stat has a column of its own:
// health in the upper right, beside the portrait (the portrait keeps the left), damage and armor
// side by side at the bottom. Health and damage are the numbers that grow to four digits (a
// hero's health, an enemy's damage from about level 750), so their columns hold 9999; armor
// grows slowest (an enemy's armor passes 999 only after level 3000) and holds 999, a fourth
// digit shrinks a little to fit.
struct StatPlaces {
    float healthIconY;
    float healthNumberY;
    float iconY;    // damage and armor
    float numberY;  // damage and armor
};
struct StatLabels {
    platform::Text* lives;
    platform::Text* damage;
    platform::Text* armor;
};
// The room of a number that holds four digits, and of the armor's, which holds three.
inline constexpr platform::Vec2 FourDigitRoom{134, 52};
inline constexpr platform::Vec2 ThreeDigitRoom{100, 52};
// The columns' centres: health on the right edge's side, damage on the left, armor beside it.
inline constexpr float HealthColumnX = 51;
inline constexpr float DamageColumnX = -52;
inline constexpr float ArmorColumnX = 68;
// What is left for the portrait beside the health's column.
inline constexpr float PortraitColumnX = -68;
StatLabels StatNumbers(platform::Node& card, const StatPlaces& places, float iconSize, float fontSize);

}  // namespace scenes::card_parts
