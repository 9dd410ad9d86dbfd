/*
 * Keeps each key's last drawn size and how long it has held, to choose between the drawn and the
 * resting size; EndFrame must come after the frame's BuildSize calls, as it drops keys not stamped
 * with that frame.
 */
#include "platform/sdl/SettlingSizes.h"

#include <iterator>

namespace platform::sdl {

int SettlingSizes::BuildSize(const void* key, int drawn, int resting) {
    auto [it, added] = _entries.try_emplace(key);
    Entry& entry = it->second;
    entry.seen = _frame;
    if (added) {
        // First seen: built at its size (whatever it shows from now on starts from there).
        entry.last = drawn;
        entry.steadyFor = kSettleFrames;
        return drawn;
    }
    if (drawn != entry.last) {
        entry.last = drawn;
        entry.steadyFor = 0;
    } else if (entry.steadyFor < kSettleFrames) {
        ++entry.steadyFor;
    }
    const bool moving = entry.steadyFor < kSettleFrames;
    // With a resting size of 40, a moving 50 is built at 40, but 51 at 51.
    if (!moving || resting <= 0 || static_cast<float>(drawn) > kMostEnlarged * static_cast<float>(resting)) return drawn;
    return resting;
}

void SettlingSizes::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) it = it->second.seen != _frame ? _entries.erase(it) : std::next(it);
    ++_frame;
}

}  // namespace platform::sdl
