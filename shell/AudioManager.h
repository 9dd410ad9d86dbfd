#pragma once
// The audio manager: plays every sound of the game. Short effects are asked for by name from all
// over the game (PlayEffect("Click")); one background track at a time is drawn at random from the
// music list. It lives on an object that survives scene changes and is reached through
// AudioManager::Instance(); the first manager created keeps that place, later ones (a scene that
// holds one is loaded again) set nothing up and take no part in playback. The settings menu
// switches effects (SwitchSounds, or the pause flag directly) and music (SwitchMusic) through it.
//
// Give it a root object of its own: surviving scene changes moves the object's whole root tree
// into the persistent scene.
//
// Every effect owns one audio source, made once at set-up and reused for all its plays, so plays
// of the same effect overlap; the music has a source of its own. All sit on the manager's object.
//
// When a track ends: while music is wanted (`_isMusicLoop`, set by PlayMusic and cleared by
// StopMusic), the manager watches the music source every frame and, once the track has run out,
// starts a newly drawn one as PlayMusic does. So the music never falls silent: it alternates with
// two tracks, repeats a single one, and never plays the same track twice in a row with three or
// more. An empty music list leaves the music silent and writes "No music track to play" once per
// PlayMusic.
//
// StopAllEffects walks `_currentAudioSources`, which nothing fills; the game never calls it, and
// the effects' own sources are left to ring out.
//
// Init runs the set-up again: the previous sources stay on the object, the previous music source
// is stopped, and music that was wanted goes on with a newly drawn track on the new music source.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Weak.h"
#include "shell/Audio.h"

namespace shell {

class AudioManager : public platform::Behaviour {
    DECK_BEHAVIOUR(AudioManager, platform::Behaviour)
public:
    AudioManager() = default;
    AudioManager(std::vector<Audio> soundsList, std::vector<Audio> musicList)
        : _soundsList(std::move(soundsList)), _musicList(std::move(musicList)) {}

    // The first manager created, while it lives; nullptr before that.
    static AudioManager* Instance();

    // Plays the effect of that name once, unless effects are paused.
    void PlayEffect(std::string_view clipName);
    // Stops the music and starts a newly drawn track.
    void PlayMusic();
    // true: PlayMusic; false: StopMusic.
    void SwitchMusic(bool isEnable);
    // true: effects play; false: effects are paused.
    void SwitchSounds(bool isEnable);
    // Stops every source in `_currentAudioSources`.
    void StopAllEffects();
    // Runs the set-up again.
    void Init();

    // The lists as the scene sets them, before the manager comes to life.
    void SetSoundsList(std::vector<Audio> soundsList) { _soundsList = std::move(soundsList); }
    void SetMusicList(std::vector<Audio> musicList) { _musicList = std::move(musicList); }
    const std::vector<Audio>& SoundsList() const { return _soundsList; }
    const std::vector<Audio>& MusicList() const { return _musicList; }
    platform::AudioSource* MusicSource() const { return _musicSource.Get(); }
    const std::optional<Audio>& CurrentBackgroundMusic() const { return _currentBackgroundMusic; }
    int BackgroundMusicNumber() const { return _backgroundMusicNumber; }
    bool IsMusicLoop() const { return _isMusicLoop; }

    void OnCreated() override;
    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // While true, PlayEffect plays nothing. The settings menu writes it directly.
    bool _isSoundsPause = false;

private:
    void InitializeSources();
    void StopMusic();
    // The track to play next; nullptr when the music list is empty.
    const Audio* GetBackgroundMusic();
    void SetMusicSource();

    std::vector<Audio> _soundsList;
    std::vector<Audio> _musicList;
    platform::Weak<platform::AudioSource> _musicSource;
    std::vector<platform::Weak<platform::AudioSource>> _currentAudioSources;
    std::optional<Audio> _currentBackgroundMusic;
    int _backgroundMusicNumber = -1;
    bool _isMusicLoop = false;
};

}  // namespace shell
