#pragma once
// The game's window: portrait, 540 x 960 points by default (smaller on a display too small for
// that, keeping its proportions), resizable. The window's drawing area is the engine's display
// (platform/Camera.h): a taller window gives the game a taller screen, a wider one shows the 9:16
// screen with bars at the sides. Each frame the renderer draws the engine's screen into it,
// scaled to fit, and the window's events become the engine's input
// (SdlInput). The window owns SDL's video for as long as it is open.
//
// Open refuses without a display: when SDL's video cannot start, and on desktop systems where
// neither DISPLAY nor WAYLAND_DISPLAY is set (rather than letting SDL take over a bare console).
// Naming a video driver in SDL_VIDEODRIVER (for instance "offscreen") skips that check.
//
// In a web page the window is the page's canvas, as large as its CSS size at the device's pixel
// ratio, and follows it when the page turns or resizes (platform/sdl/Browser.h).
#include <memory>
#include <string>

#include "platform/sdl/ScreenFit.h"

struct SDL_Color;
struct SDL_Window;
struct SDL_Renderer;

namespace platform {
class Engine;
}

namespace platform::sdl {

class Renderer;
class SdlInput;

struct WindowSettings {
    std::string title = "Deck Heroes";
    std::string icon = "🃏";  // drawn from the emoji face; nothing when it is missing
    int width = 540;  // window points
    int height = 960;
    bool resizable = true;
};

class Window {
public:
    // Whether the environment names a display (or a video driver) to open a window on.
    static bool DisplayConfigured();
    // Shows a message box with an OK button and waits for it (nothing without a display); for
    // what stops the game before its window opens.
    static void ShowMessage(const std::string& title, const std::string& text);
    // The window, or nullptr with the reason in `why` when there is no display to open it on.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {}, std::string* why = nullptr);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Moves every waiting event into the engine's input.
    void PollEvents(Engine& engine);
    // True once the player pressed Escape or closed the window.
    bool QuitRequested() const;
    // Draws what changed of the engine's current frame and shows it; false, drawing and showing
    // nothing, when the frame looks as the last one did.
    bool Present(Engine& engine);

    WindowGeometry Geometry(Engine& engine) const;
    // The SDL renderer in use ("software", "opengl" ...).
    std::string RendererName() const;
    // The colour of one pixel of the last frame drawn (x right, y down from the output's top-left
    // corner); black outside the output or when the renderer cannot read back.
    SDL_Color PixelAt(int x, int y) const;

private:
    Window() = default;
    // Makes the drawing area, in pixels, the engine's display.
    void FollowOutputSize(Engine& engine) const;

    bool _videoStarted = false;
    bool _software = false;  // SDL's software renderer, drawing into the window surface
    SDL_Window* _window = nullptr;
    SDL_Renderer* _target = nullptr;
    std::unique_ptr<Renderer> _renderer;  // destroyed before _target: it holds its textures
    std::unique_ptr<SdlInput> _input;
};

}  // namespace platform::sdl
