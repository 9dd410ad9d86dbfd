#include "app/WindowDriver.h"

#include <algorithm>
#include <thread>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/sdl/PageKeptFile.h"
#include "platform/SaveStore.h"
#include "platform/sdl/Browser.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlLinks.h"

namespace app {
namespace {

// The sound output renders what plays wait for after every frame (RenderWaiting): in the time
// left before the next frame is due, less a margin for waking up on time, and at least this
// much, so that a track is ready soon also when no time is spare (a page, whose browser paces the
// frames, gives only this).
constexpr double kLeastSoundSeconds = 0.002;
constexpr double kWakeMarginSeconds = 0.001;

}  // namespace

std::unique_ptr<WindowDriver> WindowDriver::Open(int fallbackFps, std::string* why,
                                                 const platform::sdl::WindowSettings& settings) {
    std::unique_ptr<platform::sdl::Window> window = platform::sdl::Window::Open(settings, why);
    if (!window) return nullptr;
    return std::unique_ptr<WindowDriver>(new WindowDriver(std::move(window), fallbackFps));
}

void WindowDriver::InstallServices(platform::Engine& engine) {
    engine.SetAudio(std::make_unique<platform::sdl::SdlAudioOutput>());
    engine.SetHaptics(std::make_unique<platform::sdl::SdlHaptics>());
    engine.SetLinks(std::make_unique<platform::sdl::SdlLinks>());
    // In a page a copy of the progress is a download, and comes back through the file picker.
    if (platform::sdl::browser::InPage()) engine.SetKept(std::make_unique<platform::sdl::PageKeptFile>(engine));
}

double WindowDriver::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void WindowDriver::Frame(platform::Engine& engine) {
    _window->PollEvents(engine);
    if (_window->QuitRequested()) return;
    int fps = engine.GetTime().TargetFrameRate();
    double frameTime = platform::sdl::FramePacer::FrameTime(fps > 0 ? fps : _fallbackFps);
    if (HoldWhileHidden(engine, frameTime)) return;
    engine.Step(_pacer.BeginFrame(Now(), frameTime));
    platform::sdl::browser::ShowGameTime(engine.GetTime().GameTime());
    _window->Present(engine);
    platform::sdl::browser::EndFrame(engine.Store().Folder(), engine.Prefs().Folder());
    const bool browserPaces = platform::sdl::browser::PacesFrames();
    const double spare = browserPaces ? 0 : _pacer.WaitAfter(Now()) - kWakeMarginSeconds;
    engine.Audio().RenderWaiting(std::max(kLeastSoundSeconds, spare));
    if (browserPaces) return;
    double wait = _pacer.WaitAfter(Now());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

bool WindowDriver::HoldWhileHidden(platform::Engine& engine, double frameTime) {
    const bool hidden = _window->Hidden();
    if (hidden != engine.Audio().IsHeld()) engine.Audio().SetHeld(hidden);
    if (!hidden) return false;
    // No step, no drawing: the game's time stands still until the window is shown, and the first
    // frame back advances by one frame time.
    _pacer.Restart();
    if (!platform::sdl::browser::PacesFrames()) std::this_thread::sleep_for(std::chrono::duration<double>(frameTime));
    return true;
}

void WindowDriver::RunUntilClosed(platform::Engine& engine, std::shared_ptr<void> keepAlive) {
    // In a web page the browser runs the frames after this call has left; the driver itself is
    // never freed there (its owner's stack is abandoned, not unwound).
    platform::sdl::browser::RunFrames([this, &engine, keepAlive = std::move(keepAlive)] {
        if (!Running()) return false;
        Frame(engine);
        return true;
    });
}

}  // namespace app
