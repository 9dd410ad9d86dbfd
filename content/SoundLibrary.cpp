/*
 * Turns a JSON document into two checked lists of playable sounds, effects and music. Both
 * constructors end in Load, which reads each list entry by entry and then checks the lists as a
 * whole. Effects are rendered during the load, while music tracks keep their parsed description
 * and render when first wanted. The first problem found throws a ContentError with the file and
 * field, so a library that was constructed has passed all the checks here.
 */
#include "content/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include "content/SoundSynth.h"

namespace content {
namespace {

using nlohmann::json;

// An empty field means that the problem concerns the file as a whole.
[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& problem) {
    throw ContentError(file, field, problem);
}

// A missing key gives the fallback, which is not checked against the range; a key that is present
// must be a number within both bounds, ends included.
float Number(const json& entry, const std::string& file, const std::string& path, const char* key, double fallback,
             double low, double high, const char* range) {
    auto it = entry.find(key);
    if (it == entry.end()) return static_cast<float>(fallback);
    if (!it->is_number()) Fail(file, path + "." + key, "must be a number");
    double value = it->get<double>();
    // Written as a negated "inside" test so that a NaN, for which every comparison is false, fails
    // too.
    if (!(value >= low && value <= high)) Fail(file, path + "." + key, std::string("must be ") + range);
    return static_cast<float>(value);
}

bool Flag(const json& entry, const std::string& file, const std::string& path, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    if (!it->is_boolean()) Fail(file, path + "." + key, "must be true or false");
    return it->get<bool>();
}

// "line 3, column 7: not valid JSON (syntax error ...)" from the parser's message.
std::string DescribeParseError(const std::string& what) {
    std::size_t line = what.find("line ");
    // The search starts at "line ", so a colon earlier in the parser's message is not taken for
    // the end of the position.
    std::size_t colon = line == std::string::npos ? std::string::npos : what.find(": ", line);
    if (colon == std::string::npos) return "not valid JSON (" + what + ")";
    return what.substr(line, colon - line) + ": not valid JSON (" + what.substr(colon + 2) + ")";
}

// How an entry's clip is made: at load (effects, short and handed to their sources at set-up) or
// on first use (music, long and only wanted once a track is drawn).
enum class Synthesis { AtLoad, OnFirstUse };

// A track left for first use: its description is checked at load, its samples rendered when it is
// first played. A track that renders nothing but silence plays as an empty clip.
std::shared_ptr<shell::LazyClip> LaterClip(const std::string& name, SoundDescription description) {
    // The lambda owns copies of the name and the description, because it runs long after the entry
    // being read is gone.
    return std::make_shared<shell::LazyClip>(name, [name, description = std::move(description)] {
        try {
            return Synthesize(name, description);
        } catch (const SynthError&) {
            // Synthesize throws when a sound is silent. By now the load is over and there is no
            // field to report, so playback gets an empty clip instead of an exception.
            platform::AudioClip silent;
            silent.name = name;
            return silent;
        }
    });
}

shell::Audio ReadEntry(const json& entry, const std::string& file, const std::string& path, Synthesis synthesis) {
    if (!entry.is_object()) Fail(file, path, "must be an object");
    static const std::initializer_list<std::string_view> known = {"name", "volume", "pitch", "startTime",
                                                                  "loop", "randomPitch", "synth"};
    // An unknown key stops the load, so a misspelt "volum" is reported instead of quietly leaving
    // the volume at its default of 1.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) Fail(file, path + "." + it.key(), "unknown field");

    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        Fail(file, path + ".name", "must be a name that is not empty");
    float volume = Number(entry, file, path, "volume", 1, 0, 1, "from 0 to 1");
    float pitch = Number(entry, file, path, "pitch", 1, 1e-3, 3, "above 0 and at most 3");
    float startTime = Number(entry, file, path, "startTime", 0, 0, 600, "from 0 to 600 seconds");
    bool loop = Flag(entry, file, path, "loop");
    bool randomPitch = Flag(entry, file, path, "randomPitch");

    auto synth = entry.find("synth");
    if (synth == entry.end()) Fail(file, path + ".synth", "is missing");
    std::shared_ptr<shell::LazyClip> clip;
    try {
        // Parsed now for music as well, so a malformed track stops the load; only its rendering
        // waits.
        SoundDescription description = ParseSoundDescription(*synth);
        if (synthesis == Synthesis::OnFirstUse)
            clip = LaterClip(name->get<std::string>(), std::move(description));
        else
            clip = std::make_shared<shell::LazyClip>(
                std::make_shared<const platform::AudioClip>(Synthesize(name->get<std::string>(), description)));
    } catch (const SynthError& bad) {
        // The synthesiser knows only its own field names, so the entry's path is put in front. A
        // silent first effect fails in "layers" and is reported as "effects[0].synth.layers".
        Fail(file, path + ".synth" + (bad.Field().empty() ? "" : "." + bad.Field()), bad.Problem());
    }
    return shell::Audio(name->get<std::string>(), std::move(clip), volume, pitch, startTime, loop, randomPitch);
}

std::vector<shell::Audio> ReadList(const json& document, const std::string& file, const char* key,
                                   Synthesis synthesis) {
    auto list = document.find(key);
    // The list must be present, but an empty one passes here; Load decides whether that is
    // acceptable.
    if (list == document.end() || !list->is_array()) Fail(file, key, "must be a list of sounds");
    std::vector<shell::Audio> sounds;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        sounds.push_back(ReadEntry((*list)[i], file, path, synthesis));
        // The entry is already in the list when its name is tested, so the message can take the
        // name from there. If entries 1 and 4 share a name, the error points at the later one,
        // "effects[4].name". Names are compared within one list only: an effect and a track may
        // share one.
        if (!names.insert(sounds.back().Name()).second)
            Fail(file, path + ".name", "\"" + sounds.back().Name() + "\" comes twice; the later one would never play");
    }
    return sounds;
}

}  // namespace

SoundLibrary::SoundLibrary(const std::filesystem::path& folder) {
    std::filesystem::path path = folder / FileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path.string(), "", "cannot be read");
    std::stringstream text;
    // An empty file gives an empty text, which the parser then rejects as invalid JSON.
    text << in.rdbuf();
    json document;
    try {
        document = json::parse(text.str());
    } catch (const json::parse_error& bad) {
        Fail(path.string(), "", DescribeParseError(bad.what()));
    }
    Load(document, path.string());
}

SoundLibrary::SoundLibrary(const json& document, const std::string& file) { Load(document, file); }

// Top-level keys are checked before any list is read, so a stray key is reported before time is
// spent rendering effects.
void SoundLibrary::Load(const json& document, const std::string& file) {
    if (!document.is_object()) Fail(file, "", "must hold an object with \"effects\" and \"music\"");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "effects" && it.key() != "music") Fail(file, it.key(), "unknown field");
    _effects = ReadList(document, file, "effects", Synthesis::AtLoad);
    _music = ReadList(document, file, "music", Synthesis::OnFirstUse);
    // Names must match exactly, case included. This runs after both lists are read, so a faulty
    // entry is reported ahead of a missing effect.
    for (std::string_view required : RequiredEffects) {
        bool present = std::any_of(_effects.begin(), _effects.end(),
                                   [required](const shell::Audio& a) { return a.Name() == required; });
        if (!present) Fail(file, "effects", "the effect \"" + std::string(required) + "\" is missing");
    }
    if (_music.empty()) Fail(file, "music", "needs at least one track");
}

}  // namespace content
