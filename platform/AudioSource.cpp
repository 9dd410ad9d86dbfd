/*
 * Works out from the real-time clock what is sounding, without asking the output. Play and
 * PlayOneShot store end times, and IsPlaying and Time compare the clock with them, so the answers
 * hold even with an output that mixes nothing. Both plays need the id taken in OnCreated;
 * OnDestroyed stops the source before releasing that id, then zeroes it so that later plays are
 * dropped.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Members.h"

namespace platform {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
// Frame times add up in steps; an end that is reached up to rounding has been reached.
constexpr double kTimeEpsilon = 1e-7;

}  // namespace

void AudioSource::OnCreated() { _sourceId = GetEngine().Audio().CreateSource(); }

void AudioSource::OnDestroyed() {
    if (_sourceId == 0) return;
    GetEngine().Audio().Stop(_sourceId);
    GetEngine().Audio().ReleaseSource(_sourceId);
    _sourceId = 0;
    _playingClip.reset();
    _oneShotsEnd = 0;
}

double AudioSource::Now() const { return GetEngine().GetTime().RealTime(); }

// The sign of the pitch is ignored: a 3 s clip from 1 s at pitch -2 takes (3 - 1) / 2 = 1 s. A
// start past the end gives 0.
double AudioSource::Duration(const AudioClip& clip, double from) const {
    double speed = std::fabs(static_cast<double>(_pitch));
    if (speed < 1e-6) return kForever;
    return std::max(0.0, clip.Length() - from) / speed;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_sourceId != 0 && IsPlaying()) GetEngine().Audio().SetVolume(_sourceId, _volume);
}

void AudioSource::Play() {
    if (_sourceId == 0 || !_clip) return;
    double now = Now();
    _playingClip = _clip;
    _playStart = now;
    _playFrom = std::min(_time, _clip->Length());
    _playSpeed = std::fabs(_pitch);
    _playLoop = _loop;
    _playEnd = _loop ? kForever : now + Duration(*_clip, _playFrom);
    GetEngine().Audio().Play(_sourceId, _clip, _volume, _pitch, _playFrom, _loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip) {
    if (_sourceId == 0 || !clip) return;
    // Keeps the latest end: with one-shots ending at 10 s and 8 s, the source counts as playing
    // until 10 s.
    _oneShotsEnd = std::max(_oneShotsEnd, Now() + Duration(*clip, 0));
    GetEngine().Audio().PlayOneShot(_sourceId, std::move(clip), _volume, _pitch);
}

void AudioSource::Stop() {
    _playingClip.reset();
    _oneShotsEnd = 0;
    if (_sourceId != 0) GetEngine().Audio().Stop(_sourceId);
}

bool AudioSource::IsPlaying() const {
    if (_sourceId == 0) return false;
    double now = Now() + kTimeEpsilon;
    return (_playingClip && now < _playEnd) || now < _oneShotsEnd;
}

double AudioSource::Time() const {
    // A clip that runs out leaves _playingClip set, so the end time has to be checked as well.
    if (!_playingClip || Now() + kTimeEpsilon >= _playEnd) return _time;
    double length = _playingClip->Length();
    double position = _playFrom + (Now() - _playStart) * _playSpeed;
    // A 3 s loop started at 1 s is at 0.5 s after 2.5 s at speed 1. An empty clip skips this, as
    // fmod by zero gives NaN.
    if (_playLoop && length > 0) return std::fmod(position, length);
    return std::min(position, length);
}

DECK_MEMBERS(AudioSource,
    // The clip prints its name; the time is where the clip is now, also while it plays.
    DECK_SHOWN(_clip, self._clip ? MemberJson(self._clip->name) : MemberJson(nullptr)),
    DECK_FIELD(_volume),
    DECK_FIELD(_pitch),
    DECK_SHOWN(_time, self.Time()),
    DECK_FIELD(_reverbZoneMix),
    DECK_FIELD(_loop),
    DECK_SHOWN(isPlaying, self.IsPlaying()))

nlohmann::ordered_json AudioSource::ReferenceValue() const {
    Members members;
    DescribeMembers(members);
    return members.ToJson();
}

}  // namespace platform
