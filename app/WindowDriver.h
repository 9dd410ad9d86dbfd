#pragma once
// Runs the game in a window, in real time. Each frame: the window's events go into the engine's
// input, the engine steps by the real time since the last frame (at most 0.1 s), the frame is
// drawn and shown, the sound output renders what its plays wait for (a music track drawn for the
// first time) in the frame's spare time, and the driver waits until the next frame is due at the game's target frame
// rate (the --fps value while the game sets none; in a web page the browser paces the frames,
// and every save file written in a frame is made durable at its end). Scripts work as they do headless, with each
// scripted frame a real one. Escape or closing the window ends the run: Running() turns false,
// the script stops, and everything is torn down normally.
//
// The window build's services (sound device, controller rumble, link opener) go into the engine
// with InstallServices, before the first scene is built: audio sources take their ids from the
// output when they are created. It lives in the window library (app/WindowLibrary.h): the
// program reaches it as a WindowRun.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "app/WindowLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/Window.h"

namespace app {

class WindowDriver final : public WindowRun {
public:
    // Opens the window; nullptr when there is no display (SDL's reason in `why`).
    static std::unique_ptr<WindowDriver> Open(int fallbackFps, std::string* why = nullptr,
                                              const platform::sdl::WindowSettings& settings = {});

    void InstallServices(platform::Engine& engine) override;

    void Frame(platform::Engine& engine) override;
    bool Running() const override { return !_window->QuitRequested(); }
    void RunUntilClosed(platform::Engine& engine, std::shared_ptr<void> keepAlive = nullptr) override;

    platform::sdl::Window& GetWindow() { return *_window; }

private:
    WindowDriver(std::unique_ptr<platform::sdl::Window> window, int fallbackFps)
        : _window(std::move(window)), _fallbackFps(fallbackFps) {}
    double Now() const;

    std::unique_ptr<platform::sdl::Window> _window;
    int _fallbackFps;
    platform::sdl::FramePacer _pacer;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace app
