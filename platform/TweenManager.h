#pragma once
// Runs every tween of the engine (see Tween.h).
#include <cstddef>

namespace platform {

class TweenManager {
public:
    // Advances every running tween by one frame: game-time tweens by gameDelta, real-time ones by
    // realDelta. Completion callbacks run inside.
    void Advance(double gameDelta, double realDelta);
    std::size_t RunningCount() const { return 0; }
};

}  // namespace platform
