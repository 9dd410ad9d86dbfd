#pragma once
// The sound device's mixer: the plays of every audio source summed into one output stream.
//
// A source can sound several voices at once: the clip of its Play and any number of one-shots.
// A one-shot adds a voice; Play replaces the source's earlier Play voice (its one-shots ring on,
// as an audio source promises); Stop silences every voice of the source; SetVolume changes the
// loudness of all of them. Each voice reads its clip at a rate of |pitch| x clip rate / output
// rate, between samples by linear interpolation, so pitch 2 is an octave up and twice as fast;
// a voice at pitch 0 stands still and is silent until stopped. The sum passes a limiter: as long
// as it stays below Ceiling (about -1 dB of full scale) it is unchanged; a louder moment (the
// loss's "Lose" and "Death" at one instant, a pile of effects) turns the whole output down at
// once, just enough, and the gain comes back smoothly over about Release seconds. So the output
// never passes Ceiling and is never bent or clipped, whatever plays together.
//
// Not thread-safe: the device locks out its sound thread around every call. Mix, the sound
// thread's part, never allocates or frees: voices that end are only marked, and the next call
// from the game (or Sweep) drops them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioOutput.h"

namespace platform::sdl {

class AudioMixer {
public:
    static constexpr std::size_t MaxVoices = 64;
    static constexpr float Ceiling = 0.89f;
    static constexpr double Release = 0.25;

    explicit AudioMixer(int outputRate = AudioClip::SampleRate, int channels = 2);

    int OutputRate() const { return _outputRate; }
    int Channels() const { return _channels; }

    void PlayOneShot(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch);
    void Play(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch, double startTime,
              bool loop);
    void Stop(int source);
    void SetVolume(int source, float volume);

    // Writes `frames` frames of interleaved samples (Channels() per frame, the same on each).
    void Mix(float* out, int frames);
    // Drops the voices that have ended.
    void Sweep();
    // Voices still sounding (or standing at pitch 0).
    std::size_t VoiceCount() const;

    // The limiter's gain now: 1 while nothing loud has played lately.
    float Gain() const { return _gain; }

private:
    struct Voice {
        int source = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        double step = 1;      // clip samples per output frame
        double position = 0;  // in clip samples
        bool loop = false;
        bool oneShot = true;
        bool ended = false;
    };

    void Add(Voice voice);
    // Adds this voice's samples into `mono`; marks it ended when it runs out.
    static void Accumulate(Voice& voice, float* mono, int frames);

    int _outputRate;
    int _channels;
    std::vector<Voice> _voices;  // oldest first
    float _gain = 1;
};

}  // namespace platform::sdl
