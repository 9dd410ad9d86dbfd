/*
 * Turns an authored sound description into timed notes and those into an audio clip.
 * ParseSoundDescription reads the layers one by one; ReadLayer passes each to ReadSequence or
 * ReadTone, which fill `layer.notes` with times in seconds from the layer's start. The text
 * parsers throw std::invalid_argument, which the readers turn into a failure naming the field. The
 * finished description then goes to Synthesize or SynthesizeOnFirstUse, which run a SynthRender
 * and throw SynthError when nothing can be heard.
 */
#include "sound/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>

#include "sound/SynthRender.h"

namespace sound {

using content::ContentEntry;
using content::Json;

namespace {

// Bounds on authored numbers, so that no description can ask for more samples than memory holds
// or push a frequency to infinity: a sound renders at most kLongestSeconds (10 minutes).
constexpr double kLongestSeconds = 600;
constexpr double kHighestFrequency = 100000;
constexpr double kFastestTempo = 1000;
constexpr double kMostGain = 100;
// Eight octaves, a factor of 256 in frequency.
constexpr double kMostTranspose = 96;  // semitones either way
// Two octaves, a factor of 4 in frequency.
constexpr double kMostDetune = 2400;   // cents either way
// Keeps a long chord from being cut into a huge number of steps.
constexpr double kShortestArpeggio = 1.0 / 64;  // beats
constexpr std::size_t kMostNotes = 100000;      // in one layer

// --- Reading ------------------------------------------------------------------------------------

using Range = ContentEntry::Range;

// A pitch under `key`: a note name or Hz.
double Frequency(const ContentEntry& entry, std::string_view key) {
    // The upper limit is tested for plain numbers only. Note names are bounded by their single
    // octave digit: the highest, B#9, is about 16744 Hz.
    const Json& value = entry.At(key);
    if (value.is_string()) {
        try {
            return NoteFrequency(value.get<std::string>());
        } catch (const std::invalid_argument&) {
            entry.Fail(key, "unknown note \"" + value.get<std::string>() + "\"");
        }
    }
    if (value.is_number() && value.get<double>() > 0 && value.get<double>() <= kHighestFrequency)
        return value.get<double>();
    entry.Fail(key, "must be a note name or a frequency above 0 Hz and at most 100000");
}

// The defaults are those of Envelope itself, so a member left out keeps the struct's value.
Envelope ReadEnvelope(const ContentEntry& entry) {
    Envelope e;
    e.attack = entry.Number("attack", Range::ZeroOrMore, e.attack, kLongestSeconds);
    e.decay = entry.Number("decay", Range::ZeroOrMore, e.decay, kLongestSeconds);
    e.sustain = entry.Number("sustain", Range::ZeroOrMore, e.sustain, /*atMost=*/1);
    e.release = entry.Number("release", Range::ZeroOrMore, e.release, kLongestSeconds);
    return e;
}

// One token of a note line, before timing: the pitches (empty for a rest), beats and level.
struct Token {
    // One entry for each note of a chord; a noise hit holds a single 0.
    std::vector<double> frequencies;
    bool rest = false;
    double beats = 1;
    double level = 1;
};

double ParsePositive(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be used up, so "2x" is refused. Empty text passes that test with 0 equal
    // to 0 and is refused by its value of 0; writing !(value > 0) also catches NaN.
    if (used != text.size() || !(value > 0) || !std::isfinite(value)) throw std::invalid_argument(what + " \"" + text + "\"");
    return value;
}

Token ParseToken(const std::string& text, bool noise, double transposeRatio) {
    Token token;
    std::string pitch = text;
    if (auto at = pitch.find('@'); at != std::string::npos) {
        token.level = ParsePositive(pitch.substr(at + 1), "level");
        if (token.level > 1) throw std::invalid_argument("level above 1");
        pitch.resize(at);
    }
    if (auto colon = pitch.find(':'); colon != std::string::npos) {
        token.beats = ParsePositive(pitch.substr(colon + 1), "beats");
        pitch.resize(colon);
    }
    if (pitch == "r") {
        token.rest = true;
        return token;
    }
    if (pitch == "x") {
        if (!noise) throw std::invalid_argument("a hit \"x\" needs a noise layer");
        // The 0 makes the hit a note without a pitch; with an empty list it would look like a
        // rest's. Transposing does not touch it.
        token.frequencies.push_back(0);
        return token;
    }
    std::size_t from = 0;
    // Splits the chord at each plus sign. A trailing plus, as in "C4+", leaves an empty last name,
    // which NoteFrequency refuses.
    while (true) {
        std::size_t plus = pitch.find('+', from);
        std::string name = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        token.frequencies.push_back(NoteFrequency(name) * transposeRatio);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return token;
}

// The orders in which an arpeggio walks a chord, in the order "pattern" names them.
enum class Arpeggio { Up, Down, UpDown };

// Step `i` of an arpeggio over a chord of `count` notes plays note [result].
std::size_t ArpeggioIndex(Arpeggio pattern, std::size_t i, std::size_t count) {
    // Also keeps the divisions below valid: for one note the up-down cycle would be 0 long.
    if (count <= 1) return 0;
    if (pattern == Arpeggio::Down) return count - 1 - i % count;
    if (pattern == Arpeggio::UpDown) {
        // The cycle plays the top and bottom notes once each, not twice in a row. For three notes
        // it is 4 steps long and gives 0, 1, 2, 1, then starts over.
        std::size_t cycle = 2 * count - 2;
        std::size_t k = i % cycle;
        return k < count ? k : cycle - k;
    }
    return i % count;
}

// Needs `layer.wave` to be set already, since only a noise layer may hold "x" hits. Notes are
// appended, each with its start and hold converted from beats to seconds.
void ReadSequence(const ContentEntry& entry, double defaultTempo, SynthLayer& layer) {
    const Json& line = entry.At("notes");
    if (!line.is_string()) entry.Fail("notes", "must be a line of notes");
    const double tempo = entry.Number("tempo", Range::Positive, defaultTempo, kFastestTempo);
    const double gate = entry.Number("gate", Range::Positive, 1, /*atMost=*/1);
    const int repeat = entry.Whole("repeat", Range::Positive, 1, /*atMost=*/1000);
    const double transpose = entry.Number("transpose", Range::Any, 0, kMostTranspose);
    // The bound given to Number is only an upper one, so the lower end is tested by hand, as for
    // "detune" in ReadLayer.
    if (transpose < -kMostTranspose) entry.Fail("transpose", "must be a number from -96 to 96");
    const double arpeggio = entry.Number("arpeggio", Range::ZeroOrMore, 0);
    if (arpeggio > 0 && arpeggio < kShortestArpeggio) entry.Fail("arpeggio", "must be 0 or at least 1/64 of a beat");
    const Arpeggio pattern =
        entry.Has("pattern") ? static_cast<Arpeggio>(entry.Choice("pattern", "pattern", {"up", "down", "updown"}))
                             : Arpeggio::Up;

    std::vector<Token> tokens;
    std::istringstream words(line.get<std::string>());
    for (std::string word; words >> word;) {
        try {
            // Twelve semitones give a ratio of 2, one octave up; -12 gives 0.5.
            tokens.push_back(ParseToken(word, layer.wave == Wave::Noise, std::pow(2.0, transpose / 12.0)));
        } catch (const std::invalid_argument& bad) {
            entry.Fail("notes", "token \"" + word + "\": " + bad.what());
        }
    }
    // Rests are tokens too, so a line of rests alone passes here and adds no notes.
    if (tokens.empty()) entry.Fail("notes", "holds no notes");

    // At tempo 120 a beat lasts 0.5 s.
    const double beat = 60.0 / tempo;
    // Declared outside the passes, so each repeat begins where the one before ended, trailing
    // rests included.
    double position = 0;  // in beats
    for (int pass = 0; pass < repeat; ++pass) {
        for (const Token& token : tokens) {
            if (token.rest) {
                position += token.beats;
                continue;
            }
            if (arpeggio > 0 && token.frequencies.size() > 1) {
                std::size_t step = 0;
                // The 1e-9 absorbs rounding in the sum: ten steps of 0.1 add up to slightly less
                // than 1 and would otherwise start an eleventh, inaudibly short note. The step
                // count restarts with each token, so each chord begins its pattern anew.
                for (double done = 0; done < token.beats - 1e-9; done += arpeggio, ++step) {
                    // Checked before each note is added, so many repeats of fine steps stop at the
                    // limit instead of filling memory first.
                    if (layer.notes.size() >= kMostNotes) entry.Fail("notes", "plays more than 100000 notes");
                    // The last step is cut to fit the token: 1 beat in steps of 0.4 gives 0.4, 0.4
                    // and 0.2.
                    double length = std::min(arpeggio, token.beats - done);
                    double f = token.frequencies[ArpeggioIndex(pattern, step, token.frequencies.size())];
                    // The gate shortens how long the note is held, not when the next one starts: 1
                    // beat of 0.5 s at gate 0.8 sounds for 0.4 s.
                    layer.notes.push_back({{f}, (position + done) * beat, length * beat * gate, token.level, 1});
                }
            } else {
                if (layer.notes.size() >= kMostNotes) entry.Fail("notes", "plays more than 100000 notes");
                // A chord without an arpeggio is one note with several frequencies, so it counts
                // once towards the limit.
                layer.notes.push_back({token.frequencies, position * beat, token.beats * beat * gate, token.level, 1});
            }
            position += token.beats;
        }
    }
}

void ReadTone(const ContentEntry& entry, SynthLayer& layer) {
    if (!entry.Has("duration")) entry.Number("duration", Range::Positive);  // fails: the message for a missing one
    const double duration = entry.Number("duration", Range::Positive, 0, kLongestSeconds);
    const bool hasNote = entry.Has("note"), hasFrequency = entry.Has("frequency");
    if (hasNote && hasFrequency) entry.Fail("frequency", "give either a note or a frequency, not both");
    double frequency = 0;
    if (hasNote) {
        // Frequency would take a name or a number under either key; the type checks here and below
        // hold "note" to names and "frequency" to numbers.
        if (!entry.At("note").is_string()) entry.Fail("note", "must be a note name");
        frequency = Frequency(entry, "note");
    } else if (hasFrequency) {
        if (!entry.At("frequency").is_number()) entry.Fail("frequency", "must be a number of Hz");
        frequency = Frequency(entry, "frequency");
    } else if (layer.wave != Wave::Noise) {
        entry.Fail("note", "a tone needs a note or a frequency");
    }
    double ratio = 1;
    if (entry.Has("slideTo")) {
        // Noise may come without a pitch, which leaves the frequency at 0; this keeps the ratio
        // below from dividing by it.
        if (!(frequency > 0)) entry.Fail("slideTo", "needs a note or a frequency to slide from");
        // The slide is kept as end over start: from 220 Hz to 440 Hz the ratio is 2.
        ratio = Frequency(entry, "slideTo") / frequency;
    }
    layer.notes.push_back({{frequency}, 0, duration, 1, ratio});
}

SynthLayer ReadLayer(const ContentEntry& entry, double tempo) {
    // Choice yields the position of the matched name, so this array must keep the order of the
    // list below: "triangle" is index 2, Wave::Triangle.
    constexpr Wave waves[] = {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise};
    SynthLayer layer;
    layer.wave = waves[entry.Choice("wave", "wave", {"sine", "square", "triangle", "saw", "noise"})];
    layer.gain = entry.Number("gain", Range::ZeroOrMore, 1, kMostGain);
    layer.start = entry.Number("start", Range::ZeroOrMore, 0, kLongestSeconds);
    layer.duty = entry.Number("duty", Range::Any, 0.5);
    // Neither end is a wave: all high or all low.
    if (!(layer.duty > 0 && layer.duty < 1)) entry.Fail("duty", "must be a number between 0 and 1");
    layer.detuneCents = entry.Number("detune", Range::Any, 0, kMostDetune);
    if (layer.detuneCents < -kMostDetune) entry.Fail("detune", "must be a number from -2400 to 2400");
    if (entry.Has("envelope"))
        layer.envelope = ReadEnvelope(entry.Child("envelope", {"attack", "decay", "sustain", "release"}, "an envelope"));
    layer.lowpass = entry.Number("lowpass", Range::ZeroOrMore, 0, kHighestFrequency);
    layer.lowpassTo = entry.Number("lowpassTo", Range::ZeroOrMore, 0, kHighestFrequency);
    // A cutoff of 0 counts as not given, so a sweep target alone is refused.
    if (layer.lowpassTo > 0 && !(layer.lowpass > 0)) entry.Fail("lowpassTo", "needs a lowpass to sweep from");
    layer.highpass = entry.Number("highpass", Range::ZeroOrMore, 0, kHighestFrequency);

    const bool sequence = entry.Has("notes");
    // A layer with none of these keys is taken as a tone too, and ReadTone then reports the
    // missing duration.
    const bool tone = entry.Has("duration") || entry.Has("note") || entry.Has("frequency") || entry.Has("slideTo");
    if (sequence && tone) entry.Fail("notes", "a layer plays either notes or one tone (duration), not both");
    if (sequence) {
        ReadSequence(entry, tempo, layer);
    } else {
        // The list of allowed layer keys covers both kinds of layer, so without this check a tone
        // would silently ignore these.
        for (std::string_view key : {"gate", "repeat", "transpose", "arpeggio", "pattern", "tempo"})
            if (entry.Has(key)) entry.Fail(key, "belongs to a layer with notes");
        ReadTone(entry, layer);
    }
    return layer;
}

}  // namespace

// A note is an upper-case letter, an optional # or b, and an octave from -9 to 9. "A4" gives 5 *
// 12 + 9 = 69, which is 440 Hz; "Bb3" gives 4 * 12 + 10 = 58, about 233 Hz. Other text throws
// std::invalid_argument.
double NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    char letter = note[0];
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    int semitone = kSemitones[letter - 'A'];
    std::size_t i = 1;
    // The size check above makes this second character readable. A semitone may leave 0..11 here,
    // which the sum below absorbs: "Cb4" comes out as 59, the same as "B3".
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    std::string_view octaveText = note.substr(i);
    bool negative = !octaveText.empty() && octaveText[0] == '-';
    if (negative) octaveText.remove_prefix(1);
    // Refuses a name without an octave, such as "C#". The cast is needed because isdigit is
    // undefined for negative char values.
    if (octaveText.empty() || octaveText.size() > 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0])))
        throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundDescription ParseSoundDescription(const ContentEntry& owner, std::string_view key) {
    const ContentEntry entry =
        owner.Child(key, {"tempo", "loopBeats", "repeat", "length", "peak", "layers"}, "a sound description");
    SoundDescription sound;
    // Read before the layers, which use it as the tempo of their notes unless they give their own.
    sound.tempo = entry.Number("tempo", Range::Positive, sound.tempo, kFastestTempo);
    sound.loopBeats = entry.Number("loopBeats", Range::ZeroOrMore, sound.loopBeats);
    sound.repeat = entry.Whole("repeat", Range::Positive, sound.repeat, /*atMost=*/100);
    sound.length = entry.Number("length", Range::ZeroOrMore, sound.length, /*atMost=*/600);
    sound.peak = entry.Number("peak", Range::Positive, sound.peak, /*atMost=*/1);
    const Json& layers = entry.NonEmptyList("layers", "layer");
    for (std::size_t i = 0; i < layers.size(); ++i)
        sound.layers.push_back(ReadLayer(entry.Item("layers", i,
                                                    {"wave", "gain", "start", "duty", "detune", "envelope", "lowpass",
                                                     "lowpassTo", "highpass", "note", "frequency", "duration",
                                                     "slideTo", "notes", "tempo", "gate", "repeat", "transpose",
                                                     "arpeggio", "pattern"},
                                                    "a layer"),
                                         sound.tempo));

    // Every pass rings into the next: the whole sound lasts the repeats' loops and one last pass.
    double passSeconds = 0;
    // A pass ends when the last note of any layer has been held and released, counted from the
    // start of the sound.
    for (const SynthLayer& layer : sound.layers)
        for (const SynthNote& note : layer.notes)
            passSeconds = std::max(passSeconds, layer.start + note.start + note.hold + layer.envelope.release);
    // With 16 loop beats at tempo 120 a loop is 8 s; if a pass rings for 9 s, three repeats last 2
    // * 8 + 9 = 25 s. Without loop beats each pass starts when the one before has died away.
    const double loopSeconds = sound.loopBeats > 0 ? sound.loopBeats * 60.0 / sound.tempo : passSeconds;
    const double total = (sound.repeat - 1) * loopSeconds + passSeconds;
    // "loopBeats" has no upper bound of its own, so an excessive value is caught here. The negated
    // test also refuses NaN, which an overflowing loop times zero further repeats would give.
    if (!(total <= kLongestSeconds))
        entry.Fail("layers", "the sound would last longer than " + std::to_string(static_cast<int>(kLongestSeconds)) +
                                 " seconds");
    return sound;
}

// Renders the whole sound at once; the largest count asks for all samples, and silence is tested
// before they are handed over.
platform::AudioClip Synthesize(std::string name, const SoundDescription& description) {
    SynthRender render(name, description);
    render.Advance(std::numeric_limits<std::size_t>::max());
    if (render.IsSilent()) throw SynthError("layers", "the sound is silent");
    return platform::AudioClip(std::move(name), render.TakeSamples());
}

platform::AudioClip SynthesizeOnFirstUse(std::string name, SoundDescription description) {
    // Held on the heap so that ownership can pass to the clip, which outlives this call.
    auto render = std::make_unique<SynthRender>(name, std::move(description));
    if (!render->SoundsEarly()) {
        // Not heard at its start: only the whole render tells whether it is heard at all.
        render->Advance(std::numeric_limits<std::size_t>::max());
        if (render->IsSilent()) throw SynthError("layers", "the sound is silent");
        return platform::AudioClip(std::move(name), render->TakeSamples());
    }
    // Read before the call below, because the order in which arguments are evaluated is not fixed
    // and the render might already have been moved from.
    const std::size_t sampleCount = render->SampleCount();
    // The clip takes over the unfinished render instead of samples. Silence needs no test here,
    // since the render was found to sound early.
    return platform::AudioClip(std::move(name), sampleCount, std::move(render));
}

}  // namespace sound
