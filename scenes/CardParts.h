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

}  // namespace scenes::card_parts
