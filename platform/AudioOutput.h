#pragma once
// The sound output behind every audio source. This base class plays nothing: it records every
// play (while recording is on: see RecentRecords) so that scripts and tests can tell what was
// heard. The window build's device (platform/sdl) mixes the same plays into the speakers.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/RecentRecords.h"

namespace platform {

struct PlayRecord {
    std::string name;
    float volume;
    float pitch;
    bool music;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    int CreateSource() { return _nextSource++; }
    virtual void ReleaseSource(int /*source*/) {}

    // One play of the clip on the source; earlier plays of the same source go on mixing with it.
    virtual void PlayOneShot(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch);
    // Replaces whatever the source plays with the clip, from `startTime` seconds (music).
    virtual void Play(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch, double startTime,
                      bool loop);
    virtual void Stop(int source);
    virtual void SetVolume(int /*source*/, float /*volume*/) {}
    // The frame loop's spare time after a frame, about `seconds` of it: an output that mixes
    // renders there the clips that its plays wait for (platform/sdl/WaitingPlays). This one mixes
    // nothing and waits for nothing.
    virtual void RenderWaiting(double /*seconds*/) {}
    // Held while the game is out of sight (its window minimised, its page hidden): nothing is
    // heard, and every play keeps its place and goes on where it was when released.
    virtual void SetHeld(bool held) { _held = held; }
    bool IsHeld() const { return _held; }

    // Every play since the last call, in order (the newest RecentRecords::Capacity of them).
    std::vector<PlayRecord> TakeHeard() { return _heard.Take(); }
    // On by default; off, plays are not recorded (and what was recorded is forgotten).
    bool IsRecording() const { return _heard.IsOn(); }
    void SetRecording(bool on) { _heard.SetOn(on); }

protected:
    void Record(const AudioClip* clip, float volume, float pitch, bool music);

private:
    RecentRecords<PlayRecord> _heard;
    int _nextSource = 1;
    bool _held = false;
};

}  // namespace platform
