/*
 * Keeps one audio source per effect and one for music, all made by InitializeSources. PlayEffect
 * looks an entry up by name and fires a one-shot on that entry's source. PlayMusic stops the old
 * track, draws a new one and hands it to SetMusicSource; OnFrame calls PlayMusic again when the
 * track runs out. `_isMusicLoop` and `_currentBackgroundMusic` together tell OnFrame whether a
 * restart is wanted.
 */
#include "shell/AudioManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Random.h"
#include "platform/SingleInstance.h"
#include "progress/SavedProgress.h"

namespace shell {
namespace {

// How far a random-pitch effect strays from its pitch, both ways.
constexpr float kRandomPitchRange = 0.1f;

}  // namespace

AudioManager* AudioManager::Instance() { return platform::SingleInstance<AudioManager>::Get(); }

void AudioManager::OnCreated() {
    // A later copy gets no sources, so its PlayMusic and OnFrame return early, but its object is
    // still marked persistent below.
    if (platform::SingleInstance<AudioManager>::RegisterFirstWins(this)) {
        InitializeSources();
        // A reset of progress turns the switches back on: effects play again (the next scene's
        // settings menu restarts the music).
        progress::SavedProgress(GetEngine()).Erased().Subscribe(this, [this] { _isSoundsPause = !progress::SavedProgress(GetEngine()).SoundOn(); });
    }
    GetEngine().MarkPersistent(GetNode());
}

void AudioManager::Init() {
    // Must happen before the set-up replaces `_musicSource`, the handle through which the old
    // source is reached.
    if (platform::AudioSource* previous = _musicSource.Get()) previous->Stop();
    InitializeSources();
}

void AudioManager::InitializeSources() {
    _currentAudioSources = {};
    _musicSource = GetNode().AddBehaviour<platform::AudioSource>();
    for (Audio& sound : _soundsList) {
        auto* source = GetNode().AddBehaviour<platform::AudioSource>();
        sound.SetAudioSource(source);
        // Clip() makes a clip left for first use, so effects are rendered at set-up rather than at
        // their first play.
        source->SetClip(sound.Clip());
        source->SetVolume(sound.Volume());
        source->SetReverbZoneMix(0);
        source->SetTime(sound.StartTime());
        source->SetPitch(sound.Pitch());
    }
}

void AudioManager::PlayEffect(std::string_view clipName) {
    if (_isSoundsPause) return;
    Audio* found = nullptr;
    // The first entry with the name wins; a later duplicate is never reached.
    for (Audio& sound : _soundsList) {
        if (sound.Name() == clipName) {
            found = &sound;
            break;
        }
    }
    if (!found) {
        platform::Log::Error("Effect " + std::string(clipName) + " not found!");
        return;
    }
    // Starts from the entry's own pitch on each play, so random shifts do not add up: a pitch of 1
    // stays between 0.9 and 1.1.
    float pitch = found->Pitch();
    if (found->IsRandomPitch()) pitch += platform::Random::Range(-kRandomPitchRange, kRandomPitchRange);
    platform::AudioSource* source = found->AudioSource();
    if (!source) return;  // a manager that was never set up plays nothing
    source->SetPitch(pitch);
    source->SetVolume(found->Volume());
    source->PlayOneShot(found->Clip());
}

const Audio* AudioManager::GetBackgroundMusic() {
    if (_musicList.empty()) return nullptr;
    // A single track must return before the loop below, which could otherwise never draw a
    // different number.
    if (_musicList.size() == 1) return &_musicList.front();
    int count = static_cast<int>(_musicList.size());
    int drawn;
    // Draws until the number differs from the last one: with two tracks and 0 played last, only 1
    // ends the loop. The initial -1 matches no draw, so the first track is free.
    do drawn = platform::Random::Range(0, count);
    while (drawn == _backgroundMusicNumber);
    _backgroundMusicNumber = drawn;
    return &_musicList[static_cast<std::size_t>(drawn)];
}

void AudioManager::StopMusic() {
    // Cleared so that OnFrame does not take the stopped source for a finished track and start
    // another.
    _isMusicLoop = false;
    if (platform::AudioSource* source = _musicSource.Get()) {
        source->Stop();
        source->SetVolume(0);
    }
}

void AudioManager::PlayMusic() {
    StopMusic();
    platform::AudioSource* source = _musicSource.Get();
    if (!source) return;  // a manager that was never set up plays nothing
    source->SetVolume(1);
    // Set after StopMusic, which clears it.
    _isMusicLoop = true;
    const Audio* track = GetBackgroundMusic();
    if (!track) {
        // With no current track OnFrame returns early, so the error below is not logged again
        // every frame.
        _currentBackgroundMusic.reset();
        platform::Log::Error("No music track to play");
        return;
    }
    // The copy shares its clip with the list entry, so a clip made on first use is not rendered
    // twice.
    _currentBackgroundMusic = *track;
    SetMusicSource();
}

void AudioManager::SetMusicSource() {
    platform::AudioSource* source = _musicSource.Get();
    if (!source || !_currentBackgroundMusic) return;
    source->SetVolume(_currentBackgroundMusic->Volume());
    source->SetClip(_currentBackgroundMusic->Clip());
    // Looping stays off so that the source stops at the end of the track, which is what OnFrame
    // waits for.
    source->SetLoop(false);
    source->SetTime(0);
    source->Play();
}

void AudioManager::SwitchMusic(bool isEnable) {
    if (isEnable) PlayMusic();
    else StopMusic();
}

// The flag is read when an effect is asked for; one already sounding is not cut off.
void AudioManager::SwitchSounds(bool isEnable) { _isSoundsPause = !isEnable; }

void AudioManager::StopAllEffects() {
    for (auto& weak : _currentAudioSources)
        if (platform::AudioSource* source = weak.Get()) source->Stop();
}

void AudioManager::OnFrame() {
    // A track that has run out while music is wanted makes way for a newly drawn one.
    platform::AudioSource* source = _musicSource.Get();
    if (!_isMusicLoop || !source || !_currentBackgroundMusic) return;
    const auto& clip = _currentBackgroundMusic->Clip();
    // A missing or empty clip is left alone; restarting on it could draw a new track every frame.
    if (!clip || clip->samples.empty() || source->IsPlaying()) return;
    PlayMusic();
}

DECK_MEMBERS(AudioManager,
    DECK_SCENE_FIELD(_soundsList),
    DECK_SCENE_FIELD(_musicList),
    DECK_FIELD(_musicSource),
    DECK_FIELD(_currentAudioSources),
    DECK_FIELD(_currentBackgroundMusic),
    DECK_FIELD(_backgroundMusicNumber),
    DECK_FIELD(_isMusicLoop),
    DECK_FIELD(_isSoundsPause))

}  // namespace shell
