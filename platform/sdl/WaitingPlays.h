#pragma once
// Plays that wait for their clip's samples. A play of a clip not rendered yet (a music track the
// first time it is drawn: some 40 to 60 ms of synthesis) is not rendered inside the frame that
// asks for it: the sound output keeps the play here, the frame loop hands the output its spare
// time after every frame, and the clip is rendered a slice at a time in it (ClipRender: the
// slices make exactly the samples of one render). Once the clip is rendered, the play starts
// from its start position. So the first frame is not held up by music, and the music starts a
// few frames after it was asked for.
//
// A source has at most one waiting play: a later Play replaces it, Stop and the release of the
// source drop it, SetVolume reaches it. Main thread only: nothing here is seen by the sound
// thread, which mixes only voices of clips that are rendered.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"

namespace platform::sdl {

struct WaitingPlay {
    int source = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    double startTime = 0;
    bool loop = false;
};

class WaitingPlays {
public:
    // The work of one slice: some 20 to 50 microseconds of synthesis, small enough that a frame's
    // spare time is used to its end and not overrun.
    static constexpr std::size_t SliceWork = 4096;

    // Waits for the play's clip; replaces the source's waiting play.
    void Add(WaitingPlay play);
    // Forgets the source's waiting play.
    void Drop(int source);
    void SetVolume(int source, float volume);
    bool IsEmpty() const { return _plays.empty(); }

    // Renders the waiting clips, the oldest play's first: one slice, then more as long as
    // `goOn()` says yes. Returns the plays whose clips are rendered now, oldest first, and no
    // longer keeps them.
    std::vector<WaitingPlay> Render(const std::function<bool()>& goOn);

private:
    std::vector<WaitingPlay> _plays;  // oldest first
};

}  // namespace platform::sdl
