#pragma once
// The window build's haptics: every pulse the game asks for (and the base class records) rumbles
// the attached game controllers for the pulse's duration. A controller has a heavy, low-frequency
// motor and a light, high-frequency one; the pulse's frequency (0..1) shares its amplitude out
// between them (RumbleFor). With no controller attached nothing happens. In the web build the
// phone vibrates too, for the pulse's duration (navigator.vibrate, where the browser has it). Controllers plugged in
// or pulled while the game runs are picked up at the next pulse.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Haptics.h"

namespace platform::sdl {

// The two motors' strengths (0..65535) and the rumble's length.
struct RumbleStrength {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    std::uint32_t milliseconds = 0;

    bool operator==(const RumbleStrength&) const = default;
};

// Frequency 0 drives the low motor alone, 1 the high motor alone, 0.5 both fully; the stronger
// motor always runs at the amplitude. Amplitude and frequency are held to 0..1.
RumbleStrength RumbleFor(float amplitude, float frequency, float duration);

class SdlHaptics final : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Controllers open now (after the last pulse's look for new ones).
    std::size_t ControllerCount() const { return _controllers.size(); }

protected:
    void Rumble(float amplitude, float frequency, float duration) override;

private:
    struct Controller;
    // Closes controllers that were pulled and opens those plugged in since the last look.
    void RefreshControllers();
    // Starts SDL's game-controller subsystem the first time it is asked; whether it runs.
    bool StartSubsystem();

    bool _startTried = false;
    bool _subsystemStarted = false;
    std::vector<std::unique_ptr<Controller>> _controllers;
};

}  // namespace platform::sdl
