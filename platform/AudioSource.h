#pragma once
// An audio source: a behaviour that plays clips through the engine's sound output. It holds a
// clip, a volume (0..1), a pitch (1 plays at natural speed, 2 an octave up and twice as fast), a
// playback position, a reverb-zone mix and a loop flag, and plays either its own clip (Play,
// which replaces what it played before) or one-shots of any clip (PlayOneShot, which mix with
// each other and with the clip). Each source has its own id with the output, taken when the
// source joins the game and given back when it is destroyed.
//
// Timing is real time, not game time: pausing the game (time scale 0) does not pause sound.
//   IsPlaying: true from Play until (clip length - start position) / |pitch| real seconds have
//   passed (for ever with the loop flag, or at pitch 0), and while a one-shot started on this
//   source has not yet run its length / |pitch|. Stop ends both at once. The pitch and position
//   given at the moment of a play decide its end; changing them afterwards affects the next play.
//   Time: while the clip of Play sounds, the current position in it; otherwise the position from
//   which the next Play starts (setting it during a play does not seek).
//
// Plays asked for before the source has joined the game (no output id yet) are dropped.
#include <memory>

#include "platform/AudioOutput.h"
#include "platform/Behaviour.h"

namespace platform {

class AudioSource : public Behaviour {
    DECK_BEHAVIOUR(AudioSource, Behaviour)
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    // Clamped to 0..1; a source that is playing changes its loudness at once.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    double Time() const;
    void SetTime(double seconds) { _time = seconds < 0 ? 0 : seconds; }
    float ReverbZoneMix() const { return _reverbZoneMix; }
    void SetReverbZoneMix(float mix) { _reverbZoneMix = mix; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Plays the source's clip from Time(), replacing whatever the clip of an earlier Play was doing.
    void Play();
    // Plays `clip` once at the source's current volume and pitch, on top of everything else.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip);
    // Silences the clip and every one-shot of this source.
    void Stop();
    bool IsPlaying() const;

    int SourceId() const { return _sourceId; }

    void OnCreated() override;
    void OnDestroyed() override;
    void DescribeMembers(Members& members) const override;
    // A source prints its state: clip, volume, pitch, position and whether it plays.
    nlohmann::ordered_json ReferenceValue() const override;

private:
    double Now() const;
    // Real seconds that `clip` takes from `from` at the current pitch; infinite at pitch 0.
    double Duration(const AudioClip& clip, double from) const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    double _time = 0;
    float _reverbZoneMix = 1;
    bool _loop = false;

    int _sourceId = 0;
    // The running Play: its clip, the real time it started, its start position and speed.
    std::shared_ptr<const AudioClip> _playingClip;
    double _playStart = 0;
    double _playFrom = 0;
    float _playSpeed = 1;
    bool _playLoop = false;
    double _playEnd = 0;
    double _oneShotsEnd = 0;  // real time at which the last one-shot ends
};

}  // namespace platform
