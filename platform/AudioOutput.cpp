/*
 * Notes each play by clip name, volume, pitch and a music flag; source ids, start times and loop
 * flags are dropped.
 */
#include "platform/AudioOutput.h"

namespace platform {

void AudioOutput::PlayOneShot(int, std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    Record(clip.get(), volume, pitch, false);
}

void AudioOutput::Play(int, std::shared_ptr<const AudioClip> clip, float volume, float pitch, double, bool) {
    Record(clip.get(), volume, pitch, true);
}

void AudioOutput::Stop(int) {}

void AudioOutput::Record(const AudioClip* clip, float volume, float pitch, bool music) {
    if (!_heard.IsOn()) return;
    // A null clip is still recorded, under an empty name.
    _heard.Add({clip ? clip->Name() : std::string(), volume, pitch, music});
}

}  // namespace platform
