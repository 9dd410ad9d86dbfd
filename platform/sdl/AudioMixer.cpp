/*
 * Keeps a list of playing voices and turns it into blocks of interleaved output. The game's calls
 * add, replace, change or remove voices in that list; Mix reads each live voice onward from its
 * stored position, sums them, limits the sum and copies it to the channels. Positions and the
 * limiter's gain carry over from one Mix to the next, so consecutive blocks join without a jump.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

AudioMixer::AudioMixer(int outputRate, int channels)
    : _outputRate(outputRate > 0 ? outputRate : AudioClip::SampleRate), _channels(channels > 0 ? channels : 1) {
    // Add makes room before it appends, so the list stays within this capacity and never
    // reallocates.
    _voices.reserve(MaxVoices + 1);
}

void AudioMixer::Add(Voice voice) {
    // Ended voices go first, so that they don't fill the limit and push out one still sounding.
    Sweep();
    if (_voices.size() >= MaxVoices) {
        // The oldest one-shot makes room; without one, the oldest voice of all.
        auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.oneShot; });
        _voices.erase(oldest != _voices.end() ? oldest : _voices.begin());
    }
    _voices.push_back(std::move(voice));
}

void AudioMixer::PlayOneShot(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    // An empty clip must not become a voice: Accumulate reads a sample before it checks the
    // length.
    if (!clip || clip->samples.empty()) return;
    Voice voice;
    voice.source = source;
    voice.clip = std::move(clip);
    voice.volume = std::max(0.0f, volume);
    // At pitch 2 with an output rate twice the clip's, the step is 1. A negative pitch plays
    // forwards.
    voice.step = std::fabs(static_cast<double>(pitch)) * AudioClip::SampleRate / _outputRate;
    Add(std::move(voice));
}

void AudioMixer::Play(int source, std::shared_ptr<const AudioClip> clip, float volume, float pitch, double startTime,
                      bool loop) {
    // Done before the clip is checked, so a null or empty clip still ends the source's earlier
    // Play voice.
    std::erase_if(_voices, [source](const Voice& v) { return v.source == source && !v.oneShot; });
    if (!clip || clip->samples.empty()) return;
    double length = static_cast<double>(clip->samples.size());
    double position = std::max(0.0, startTime) * AudioClip::SampleRate;
    if (position >= length) {
        if (!loop) return;
        // A 10-sample loop started at position 23 begins at 3.
        position = std::fmod(position, length);
    }
    Voice voice;
    voice.source = source;
    voice.clip = std::move(clip);
    voice.volume = std::max(0.0f, volume);
    voice.step = std::fabs(static_cast<double>(pitch)) * AudioClip::SampleRate / _outputRate;
    voice.position = position;
    voice.loop = loop;
    voice.oneShot = false;
    Add(std::move(voice));
}

void AudioMixer::Stop(int source) {
    std::erase_if(_voices, [source](const Voice& v) { return v.source == source; });
}

void AudioMixer::SetVolume(int source, float volume) {
    for (Voice& v : _voices)
        if (v.source == source) v.volume = std::max(0.0f, volume);
}

void AudioMixer::Sweep() {
    std::erase_if(_voices, [](const Voice& v) { return v.ended; });
}

std::size_t AudioMixer::VoiceCount() const {
    return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.ended; }));
}

void AudioMixer::Accumulate(Voice& voice, float* mono, int frames) {
    const std::vector<float>& samples = voice.clip->samples;
    const std::size_t count = samples.size();
    const double length = static_cast<double>(count);
    if (voice.step <= 0) return;  // pitch 0: stands still, silently
    for (int i = 0; i < frames; ++i) {
        auto index = static_cast<std::size_t>(voice.position);
        float fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // The last sample blends towards the first in a loop, otherwise towards silence.
        float next = index + 1 < count ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
        mono[i] += voice.volume * (samples[index] + (next - samples[index]) * fraction);
        voice.position += voice.step;
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.ended = true;
                return;
            }
            // One step can span several lengths: with 4 samples, position 3 and step 6 give 9,
            // which wraps to 1.
            voice.position = std::fmod(voice.position, length);
        }
    }
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // The mono sum is built in the first `frames` floats of the buffer, then spread over the
    // channels from the back, so that no sample is overwritten before it is read.
    std::fill(out, out + static_cast<std::size_t>(frames) * _channels, 0.0f);
    for (Voice& voice : _voices)
        if (!voice.ended) Accumulate(voice, out, frames);
    // The limiter, forward in time: the gain drops at once to what keeps this sample at the
    // ceiling, and recovers towards 1 by a fixed share of the way every frame.
    const float recovery = static_cast<float>(1 - std::exp(-1.0 / (Release * _outputRate)));
    for (int i = 0; i < frames; ++i) {
        // Recovery comes before the check, so the raised gain is tested against this very sample.
        _gain += (1 - _gain) * recovery;
        const float magnitude = std::fabs(out[i]) * _gain;
        // From gain 1, a sum of 1.78 halves the gain and comes out at 0.89.
        if (magnitude > Ceiling) _gain *= Ceiling / magnitude;
        out[i] = std::clamp(out[i] * _gain, -Ceiling, Ceiling);
    }
    for (int i = frames - 1; i >= 0; --i) {
        float sample = out[i];
        for (int c = 0; c < _channels; ++c) out[static_cast<std::size_t>(i) * _channels + c] = sample;
    }
}

}  // namespace platform::sdl
