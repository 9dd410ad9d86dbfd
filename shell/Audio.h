#pragma once
// One sound of the audio manager's lists: an effect, found by its name, or a music track. The
// content (content/data/sounds.json) supplies the entries; the manager gives every effect its own
// audio source at set-up, which is the one writable part. Music entries keep no source: they play
// through the manager's music source. Effects play as one-shots from the start of their clip:
// StartTime only sets the position of the effect's source at set-up, and IsLoop is read by nothing.
//
// An entry's clip may be made on first use (LazyClip): a long music track's clip is made only when
// the track is first drawn, on the main thread right before its play, so start-up does not pay
// for it; its samples are rendered later still, by the sound output that mixes it (a slice at a
// time in the window's frame loop). Copies of an entry share the clip and make it at most once.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Members.h"
#include "platform/Weak.h"

namespace shell {

// A clip known by name at once and made the first time its samples are asked for. Main thread only:
// the sound output is handed the clip by a play, after it has been made.
class LazyClip {
public:
    using Maker = std::function<platform::AudioClip()>;

    // A clip that `make` renders on first use; `name` is the name the rendered clip carries.
    LazyClip(std::string name, Maker make) : _name(std::move(name)), _make(std::move(make)) {}
    // A clip that is ready already.
    explicit LazyClip(std::shared_ptr<const platform::AudioClip> ready)
        : _name(ready ? ready->Name() : std::string()), _clip(std::move(ready)) {}

    const std::string& Name() const { return _name; }
    bool IsMade() const { return _clip != nullptr; }
    // The clip, made now if this is the first call.
    const std::shared_ptr<const platform::AudioClip>& Get() {
        if (!_clip && _make) {
            _clip = std::make_shared<const platform::AudioClip>(_make());
            _make = nullptr;
        }
        return _clip;
    }

private:
    std::string _name;
    Maker _make;
    std::shared_ptr<const platform::AudioClip> _clip;
};

class Audio {
public:
    Audio() = default;
    Audio(std::string name, std::shared_ptr<const platform::AudioClip> clip, float volume = 1, float pitch = 1,
          float startTime = 0, bool isLoop = false, bool isRandomPitch = false)
        : Audio(std::move(name), clip ? std::make_shared<LazyClip>(std::move(clip)) : nullptr, volume, pitch,
                startTime, isLoop, isRandomPitch) {}
    // An entry whose clip is made on first use.
    Audio(std::string name, std::shared_ptr<LazyClip> clip, float volume = 1, float pitch = 1, float startTime = 0,
          bool isLoop = false, bool isRandomPitch = false)
        : _name(std::move(name)),
          _clip(std::move(clip)),
          _volume(volume),
          _pitch(pitch),
          _startTime(startTime),
          _isLoop(isLoop),
          _isRandomPitch(isRandomPitch) {}

    const std::string& Name() const { return _name; }
    // The clip, synthesised now if it was left for first use; empty for an entry without one.
    std::shared_ptr<const platform::AudioClip> Clip() const { return _clip ? _clip->Get() : nullptr; }
    // Whether the clip's samples exist yet (true for an entry without a clip: nothing is pending).
    bool IsClipMade() const { return !_clip || _clip->IsMade(); }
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
        out["_clip"] = _clip ? platform::MemberJson(_clip->Name()) : platform::MemberJson(nullptr);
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
    std::shared_ptr<LazyClip> _clip;  // shared by copies of the entry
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
