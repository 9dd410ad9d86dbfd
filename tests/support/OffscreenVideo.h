#pragma once
// What the tests of the game's window share to run it without a display: SDL's "offscreen" video
// driver chosen through the environment, the environment of a machine with no display at all, and
// window events queued the way a player's press or a closed window arrives.
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/sdl/ScreenFit.h"

namespace testing_support {

// Sets (or, given nullptr, clears) an environment variable for the object's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// SDL's offscreen video driver, which needs no display, for the object's lifetime.
struct OffscreenVideo {
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    // SDL's own renderer: the offscreen driver's OpenGL one would load a graphics library for nothing.
    ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
};

// No display of any kind for the object's lifetime: neither X11 nor Wayland, no video driver chosen.
struct NoDisplay {
    ScopedEnv display{"DISPLAY", nullptr};
    ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv driver{"SDL_VIDEODRIVER", nullptr};
};

// The window point over a screen point, through the renderer's fit (WindowGeometry::ToScreen the
// other way round).
platform::Vec2 WindowPointOf(const platform::sdl::WindowGeometry& geometry, platform::Vec2 screenPoint);
// Queues a press of the left mouse button at a window point; false when SDL refuses the event.
bool PushPress(platform::Vec2 windowPoint);
// Queues the event of the window being closed; false when SDL refuses it.
bool PushQuit();

}  // namespace testing_support
