#pragma once
// The device's local clock: date and time of day as the player's phone shows them, apart from the
// game's own time (which pauses and scales). It runs on with the frame loop's real time from a
// starting point; the player (or a script) may set the phone's clock forward.
//
// Headless runs start it at a fixed moment, 2026-01-01 10:00:00, so that runs repeat; the window
// build starts it at the computer's local time.
#include <algorithm>
#include <chrono>
#include <string>

namespace platform {

using LocalClock = std::chrono::system_clock;
// A local date and time, counted like the system clock but read as the device's wall time.
using LocalTime = std::chrono::time_point<LocalClock, std::chrono::milliseconds>;

class DeviceClock {
public:
    // The fixed starting point of headless runs.
    static LocalTime FixedStart();
    // The computer's local time now.
    static LocalTime SystemNow();

    explicit DeviceClock(LocalTime start = FixedStart()) : _start(start) {}
    virtual ~DeviceClock() = default;

    // How far the clock's running and its setting may each take it from its start: about 31,700
    // years. A time read from it, and one some hours or days after that, then always fit a count
    // of milliseconds; a clock set further is held at this end.
    static constexpr double MaxOffsetSeconds = 1e12;

    virtual LocalTime Now() const;
    // The engine moves the clock on with each frame's real seconds.
    void Pass(double realSeconds) { _passed = Held(_passed + realSeconds); }
    // Sets the clock forward (or back) without any game time passing.
    void Advance(double seconds) { _advanced = Held(_advanced + seconds); }

    // "2026-01-01 14:00:00.500"
    static std::string Format(LocalTime time);

private:
    static double Held(double seconds) { return std::clamp(seconds, -MaxOffsetSeconds, MaxOffsetSeconds); }

    LocalTime _start;
    double _passed = 0;
    double _advanced = 0;
};

}  // namespace platform
