#pragma once
// How a run advances: the frames it steps through and the input that reaches them. Headless, a
// frame is exactly 1/fps of virtual time and all input comes from the script. A window build
// supplies its own driver that paces frames in real time, feeds the window's events into the
// engine's input queue and presents each frame; the script runner works with either.
namespace platform {
class Engine;
}

namespace app {

class Driver {
public:
    virtual ~Driver() = default;
    // Advances the engine by one frame.
    virtual void Frame(platform::Engine& engine) = 0;
    // Advances the engine by one frame that took `seconds`, as when the device stalls.
    virtual void LongFrame(platform::Engine& engine, double seconds);
    // False once the run should end on its own (the player closed the window).
    virtual bool Running() const { return true; }
};

// Frames of exactly 1/fps s of virtual time, as fast as the CPU allows; no window, no device.
class HeadlessDriver final : public Driver {
public:
    explicit HeadlessDriver(int fps) : _frameTime(1.0 / fps) {}
    void Frame(platform::Engine& engine) override;

private:
    double _frameTime;
};

}  // namespace app
