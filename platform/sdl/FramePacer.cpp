/*
 * Turns frame start times into game steps; BeginFrame sets the due time that WaitAfter reads.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace platform::sdl {

double FramePacer::FrameTime(int fps) { return 1.0 / (fps > 0 ? fps : DefaultFrameRate); }

double FramePacer::BeginFrame(double now, double frameTime) {
    double step = _lastStart ? std::clamp(now - *_lastStart, 0.0, LongestStep) : frameTime;
    // With 0.02 s frames, one due at 1.00 but begun at 1.01 leaves the next due at 1.02.
    if (!_lastStart || now - _nextDue > frameTime) _nextDue = now;
    _nextDue += frameTime;
    _lastStart = now;
    return step;
}

double FramePacer::WaitAfter(double now) const { return std::max(0.0, _nextDue - now); }

}  // namespace platform::sdl
