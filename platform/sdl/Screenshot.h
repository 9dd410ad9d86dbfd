#pragma once
// Renders the engine's current frame with the software renderer and writes it as a PNG, with no
// window needed. The picture is the display's size (1080 x 1920 headless unless the runner is
// given another), the screen fitted into it as a window shows it.
#include <filesystem>

namespace platform {
class Engine;
}

namespace platform::sdl {

// Returns false (and writes one error line) when the file cannot be written.
bool SaveScreenshot(Engine& engine, const std::filesystem::path& file);

}  // namespace platform::sdl
