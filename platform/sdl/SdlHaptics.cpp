#include "platform/sdl/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/Browser.h"

namespace platform::sdl {

RumbleStrength RumbleFor(float amplitude, float frequency, float duration) {
    float a = std::clamp(amplitude, 0.0f, 1.0f);
    float f = std::clamp(frequency, 0.0f, 1.0f);
    // The share is capped at 1, so doubling it keeps the stronger motor at the full amplitude:
    // amplitude 1 and frequency 0.25 give shares 1.5 and 0.5, hence low 65535 and high 32768.
    auto motor = [a](float share) {
        return static_cast<std::uint16_t>(std::lround(a * std::min(1.0f, share) * 65535.0f));
    };
    RumbleStrength strength;
    strength.low = motor(2 * (1 - f));
    strength.high = motor(2 * f);
    // A positive duration that rounds to 0 is raised to 1 ms, because Rumble takes 0 as nothing to
    // play.
    strength.milliseconds = duration > 0 ? static_cast<std::uint32_t>(std::max(1L, std::lround(duration * 1000))) : 0;
    return strength;
}

struct SdlHaptics::Controller {
    SDL_GameController* handle = nullptr;
    SDL_JoystickID id = -1;

    ~Controller() {
        if (handle) SDL_GameControllerClose(handle);
    }
};

// The game-controller subsystem starts with the first pulse, not with the window: starting it
// scans the system's input devices, a few milliseconds of the way to the first frame, for a
// controller few players have.
SdlHaptics::SdlHaptics() = default;

bool SdlHaptics::StartSubsystem() {
    if (!_startTried) {
        _startTried = true;
        _subsystemStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    return _subsystemStarted;
}

SdlHaptics::~SdlHaptics() {
    // Controllers must close while the subsystem still runs; left to the member's own destruction,
    // they would close after it had quit.
    _controllers.clear();
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::RefreshControllers() {
    // Erasing an entry also closes its handle, through the destructor of Controller.
    std::erase_if(_controllers, [](const std::unique_ptr<Controller>& c) { return !SDL_GameControllerGetAttached(c->handle); });
    int devices = SDL_NumJoysticks();
    for (int i = 0; i < devices; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The index i shifts as devices come and go, so a controller is recognised by its instance
        // id, which it keeps while attached.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        bool known = std::any_of(_controllers.begin(), _controllers.end(), [id](const auto& c) { return c->id == id; });
        if (known) continue;
        if (SDL_GameController* handle = SDL_GameControllerOpen(i)) {
            auto controller = std::make_unique<Controller>();
            controller->handle = handle;
            controller->id = id;
            _controllers.push_back(std::move(controller));
        }
    }
}

void SdlHaptics::Rumble(float amplitude, float frequency, float duration) {
    RumbleStrength strength = RumbleFor(amplitude, frequency, duration);
    if (strength.milliseconds == 0) return;
    // In a phone's browser the phone itself vibrates; its motor takes a length, not a strength.
    if (browser::InPage() && (strength.low > 0 || strength.high > 0)) browser::Vibrate(static_cast<int>(strength.milliseconds));
    if (!StartSubsystem()) return;
    // The controllers' list is only as fresh as the last event pump; the window pumps every frame.
    RefreshControllers();
    for (auto& controller : _controllers)
        SDL_GameControllerRumble(controller->handle, strength.low, strength.high, strength.milliseconds);
}

}  // namespace platform::sdl
