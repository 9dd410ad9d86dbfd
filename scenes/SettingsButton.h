#pragma once
// The look of a settings panel button: a wide rounded face with a gold edge, its icon at the
// left and its word left-aligned after it (scenes/SettingsLayout.h). A tap runs `action` as the
// game operation `operation`.
#include <functional>
#include <string>

#include "platform/Math.h"

namespace platform {
class Button;
class Node;
}  // namespace platform

namespace scenes {

platform::Button& SettingsButton(platform::Node& parent, std::string name, platform::Vec3 position,
                                 const char* picture, const char* caption, std::string operation,
                                 std::function<void()> action);

}  // namespace scenes
