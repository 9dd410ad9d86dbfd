#pragma once
// Keeps a window's frames in step with real time at a target rate. Frames are due on a fixed
// schedule (one frame time apart), so waits that overshoot by a little do not add up; a frame
// that comes more than a frame time late starts a new schedule instead of rushing to catch up.
// Each frame advances the game by the real time since the previous frame's start, but never by
// more than LongestStep (a window dragged about or a stall in the system must not fast-forward
// the game); the first frame advances by one frame time.
//
// Pure arithmetic on times handed in, in seconds, so that it is tested in virtual time.
#include <optional>

namespace platform::sdl {

class FramePacer {
public:
    static constexpr double LongestStep = 0.1;
    static constexpr int DefaultFrameRate = 60;

    // 1 / fps, with DefaultFrameRate when fps is not above 0 (the platform chooses).
    static double FrameTime(int fps);

    // A frame starts at `now`: returns the real seconds it advances the game by.
    double BeginFrame(double now, double frameTime);
    // The frame's work ended at `now`: the seconds to wait before the next frame is due.
    double WaitAfter(double now) const;
    // The frames stopped for a while (the game was held out of sight): the next frame advances by
    // one frame time, as the first does, not by the time away.
    void Restart() { _lastStart.reset(); }

private:
    std::optional<double> _lastStart;
    double _nextDue = 0;
};

}  // namespace platform::sdl
