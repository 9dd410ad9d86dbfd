#pragma once
// Timed routines: C++20 coroutines that run in steps with waits between them.
//
//   platform::Routine CountUp(int n) {
//       co_await platform::WaitSeconds(1);          // game time, follows the time scale
//       for (int i = 0; i < n; ++i) { ...; co_await platform::WaitSeconds(0.1); }
//   }
//   StartRoutine(CountUp(5));   // inside a behaviour; the routine ends with the behaviour
//
// A routine starts running at once, up to its first wait. A wait of s seconds started in a frame
// at time t resumes in the first later frame whose time reaches t + s.
#include "platform/Coroutine.h"
#include <exception>
#include <utility>

namespace platform {

enum class TimeKind {
    Game,  // scaled by the time scale
    Real,  // unaffected by the time scale
};

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds } kind = Kind::None;
    double seconds = 0;
    TimeKind time = TimeKind::Game;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    // Runs the routine up to its next wait (or its end).
    void Resume() {
        if (!Done()) {
            _handle.promise().wait = {};
            _handle.resume();
        }
    }
    const RoutineWait& CurrentWait() const { return _handle.promise().wait; }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Waits s seconds of game time (scaled by the time scale).
inline WaitAwaiter WaitSeconds(double s) { return {{RoutineWait::Kind::Seconds, s, TimeKind::Game}}; }
// Waits s seconds of real time (unaffected by the time scale).
inline WaitAwaiter WaitRealSeconds(double s) { return {{RoutineWait::Kind::Seconds, s, TimeKind::Real}}; }
// Waits until the next frame.
inline WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, TimeKind::Game}}; }

}  // namespace platform
