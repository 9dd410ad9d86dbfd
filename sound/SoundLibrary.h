#pragma once
// The game's sounds, loaded from sounds.json in the content folder: the effect list and the music
// list that the audio manager is given, each entry with its clip synthesised from the entry's
// description (sound/SoundSynth.h). Every description is checked at load; an effect's clip is
// made at load, a music track's on first use (the first time the track is drawn). A clip's samples
// are rendered only when a sound output first mixes it (never headless), which keeps start-up short.
//
// sounds.json:
//   {"effects": [ENTRY, ...], "music": [ENTRY, ...]}
//   ENTRY: {"name": "Click", "volume": 0.7, "pitch": 1, "randomPitch": false,
//           "startTime": 0, "loop": false, "synth": {DESCRIPTION}}
//   name and synth are required; volume (0..1) defaults to 1, pitch (above 0, at most 3) to 1,
//   startTime (seconds, 0..600) to 0, loop and randomPitch to false.
// Every effect name the game asks for must be there, no name may come twice in a list (the later
// entry could never play), and there must be at least one music track. Anything else wrong stops
// the load with a ContentError naming the file and the field. A music track that renders only
// silence is found when it is first played and plays as an empty clip.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "shell/Audio.h"

namespace sound {

class SoundLibrary {
public:
    static constexpr std::string_view FileName = "sounds.json";
    // The effects the game asks for by name.
    static constexpr std::array<std::string_view, 15> RequiredEffects = {
        "Click",       "PickCard",   "MoveCard",  "Attack",     "EnemyDeath",
        "Death",       "BonusHP",    "BonusDamage", "BonusExp", "BonusCoins",
        "BonusChest",  "CollectionCardProgress", "Stars", "Win", "Lose"};

    // Reads `folder`/sounds.json and synthesises the effects' clips.
    explicit SoundLibrary(const std::filesystem::path& folder = DECK_CONTENT_DIR);
    // The same from a document already read; `file` names it in errors.
    SoundLibrary(const content::Json& document, const std::string& file);

    const std::vector<shell::Audio>& Effects() const { return _effects; }
    const std::vector<shell::Audio>& Music() const { return _music; }

private:
    void Load(const content::Json& document, const std::string& file);

    std::vector<shell::Audio> _effects;
    std::vector<shell::Audio> _music;
};

}  // namespace sound
