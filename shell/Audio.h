#pragma once
// One sound of the audio manager's lists: an effect, found by its name, or a music track. The
// content (content/data/sounds.json) supplies the entries; the manager gives every effect its own
// audio source at set-up, which is the one writable part. Music entries keep no source: they play
// through the manager's music source. Effects play as one-shots from the start of their clip:
// StartTime only sets the position of the effect's source at set-up, and IsLoop is read by nothing.
#include <memory>
#include <string>
#include <utility>

#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Members.h"
#include "platform/Weak.h"

namespace shell {

class Audio {
public:
    Audio() = default;
    Audio(std::string name, std::shared_ptr<const platform::AudioClip> clip, float volume = 1, float pitch = 1,
          float startTime = 0, bool isLoop = false, bool isRandomPitch = false)
        : _name(std::move(name)),
          _clip(std::move(clip)),
          _volume(volume),
          _pitch(pitch),
          _startTime(startTime),
          _isLoop(isLoop),
          _isRandomPitch(isRandomPitch) {}

    const std::string& Name() const { return _name; }
    const std::shared_ptr<const platform::AudioClip>& Clip() const { return _clip; }
    float Volume() const { return _volume; }
    float Pitch() const { return _pitch; }
    float StartTime() const { return _startTime; }
    bool IsLoop() const { return _isLoop; }
    bool IsRandomPitch() const { return _isRandomPitch; }

    // The effect's own source; empty before set-up, for music entries, and once it is destroyed.
    platform::AudioSource* AudioSource() const { return _audioSource.Get(); }
    void SetAudioSource(platform::AudioSource* source) { _audioSource = source; }

    // The entry as the automation runner prints it, under the record's field names.
    platform::MemberJson Describe() const {
        platform::MemberJson out = platform::MemberJson::object();
        out["_name"] = _name;
        out["_clip"] = _clip ? platform::MemberJson(_clip->name) : platform::MemberJson(nullptr);
        out["_volume"] = platform::FloatJson(_volume);
        out["_pitch"] = platform::FloatJson(_pitch);
        out["_startTime"] = platform::FloatJson(_startTime);
        out["_isLoop"] = _isLoop;
        out["_isRandomPitch"] = _isRandomPitch;
        out["_audioSource"] = platform::MemberValue(_audioSource);
        return out;
    }

private:
    std::string _name;
    std::shared_ptr<const platform::AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    float _startTime = 0;
    bool _isLoop = false;
    bool _isRandomPitch = false;
    platform::Weak<platform::AudioSource> _audioSource;
};

// Lists of entries print as arrays of their fields (found by argument-dependent lookup).
inline platform::MemberJson MemberValue(const Audio& audio) { return audio.Describe(); }

}  // namespace shell
