/*
 * Add and Drop keep the list in order of arrival. Render works from its front, finishing one clip
 * before it turns to the next, then splits the list into plays to hand back and plays to keep.
 */
#include "platform/sdl/WaitingPlays.h"

#include <algorithm>

namespace platform::sdl {

void WaitingPlays::Add(WaitingPlay play) {
    Drop(play.source);
    _plays.push_back(std::move(play));
}

void WaitingPlays::Drop(int source) {
    std::erase_if(_plays, [source](const WaitingPlay& play) { return play.source == source; });
}

void WaitingPlays::SetVolume(int source, float volume) {
    for (WaitingPlay& play : _plays)
        if (play.source == source) play.volume = volume;
}

std::vector<WaitingPlay> WaitingPlays::Render(const std::function<bool()>& goOn) {
    bool firstSlice = true;
    for (const WaitingPlay& play : _plays) {
        if (!play.clip) continue;
        // The first slice does not ask goOn, so a waiting clip advances even when no time is
        // spare.
        while (!play.clip->IsRendered() && (firstSlice || goOn())) {
            play.clip->RenderSlice(SliceWork);
            firstSlice = false;
        }
        if (!play.clip->IsRendered()) break;
    }
    // A play is ready once its clip is (another play may have rendered the same clip).
    std::vector<WaitingPlay> ready, waiting;
    // A play without a clip counts as ready; it would otherwise wait forever.
    for (WaitingPlay& play : _plays)
        (play.clip && !play.clip->IsRendered() ? waiting : ready).push_back(std::move(play));
    _plays = std::move(waiting);
    return ready;
}

}  // namespace platform::sdl
