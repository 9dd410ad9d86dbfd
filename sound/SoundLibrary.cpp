#include "sound/SoundLibrary.h"

#include <algorithm>

#include "content/ContentEntry.h"
#include "sound/SoundSynth.h"

namespace sound {

using content::ContentEntry;
using content::Join;
using content::Json;
using content::ParseContent;
using content::ReadContentText;
using content::UniqueNames;

namespace {

using Range = ContentEntry::Range;

// When an entry's clip is made: at load (effects, handed to their sources at set-up) or on first
// use (music, only wanted once a track is drawn). Either way the clip's samples are rendered only
// when a sound output first mixes it; at load only its length and its silence are found.
enum class Synthesis { AtLoad, OnFirstUse };

// A track left for first use: its description is checked at load, its samples rendered when it is
// first played. A track that renders nothing but silence plays as an empty clip.
std::shared_ptr<shell::LazyClip> LaterClip(const std::string& name, SoundDescription description) {
    return std::make_shared<shell::LazyClip>(name, [name, description = std::move(description)] {
        try {
            return SynthesizeOnFirstUse(name, description);
        } catch (const SynthError&) {
            return platform::AudioClip(name, {});
        }
    });
}

shell::Audio ReadEntry(const ContentEntry& entry, UniqueNames& names, Synthesis synthesis) {
    std::string name = names.Read(entry, "name");
    const auto volume = static_cast<float>(entry.Number("volume", Range::ZeroOrMore, 1, /*atMost=*/1));
    const auto pitch = static_cast<float>(entry.Number("pitch", Range::Positive, 1, /*atMost=*/3));
    const auto startTime = static_cast<float>(entry.Number("startTime", Range::ZeroOrMore, 0, /*atMost=*/600));
    const bool loop = entry.Flag("loop", false);
    const bool randomPitch = entry.Flag("randomPitch", false);

    SoundDescription description = ParseSoundDescription(entry, "synth");
    std::shared_ptr<shell::LazyClip> clip;
    if (synthesis == Synthesis::OnFirstUse) {
        clip = LaterClip(name, std::move(description));
    } else {
        try {
            clip = std::make_shared<shell::LazyClip>(
                std::make_shared<const platform::AudioClip>(SynthesizeOnFirstUse(name, std::move(description))));
        } catch (const SynthError& bad) {
            entry.Fail(bad.Field().empty() ? std::string("synth") : Join("synth", bad.Field()), bad.Problem());
        }
    }
    return shell::Audio(std::move(name), std::move(clip), volume, pitch, startTime, loop, randomPitch);
}

// The sounds of the list under `key` of the file's top, each name once.
std::vector<shell::Audio> ReadList(const ContentEntry& top, std::string_view key, const Json& list,
                                   Synthesis synthesis) {
    std::vector<shell::Audio> sounds;
    UniqueNames names;
    for (std::size_t i = 0; i < list.size(); ++i)
        sounds.push_back(ReadEntry(
            top.Item(key, i, {"name", "volume", "pitch", "startTime", "loop", "randomPitch", "synth"}, "a sound"),
            names, synthesis));
    return sounds;
}

}  // namespace

SoundLibrary::SoundLibrary(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FileName;
    const std::string file = path.string();
    Load(ParseContent(file, ReadContentText(path, file)), file);
}

SoundLibrary::SoundLibrary(const Json& document, const std::string& file) { Load(document, file); }

void SoundLibrary::Load(const Json& document, const std::string& file) {
    const ContentEntry top(file, "", document, {"effects", "music"}, "the file");
    _effects = ReadList(top, "effects", top.List("effects"), Synthesis::AtLoad);
    _music = ReadList(top, "music", top.NonEmptyList("music", "track"), Synthesis::OnFirstUse);
    for (std::string_view required : RequiredEffects) {
        bool present = std::any_of(_effects.begin(), _effects.end(),
                                   [required](const shell::Audio& a) { return a.Name() == required; });
        if (!present) top.Fail("effects", "the effect \"" + std::string(required) + "\" is missing");
    }
}

}  // namespace sound
