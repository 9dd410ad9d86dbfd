#include "content/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace content {
namespace {

constexpr double kSampleRate = platform::AudioClip::SampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kHighestCutoff = 20000;
// How far the decay has come after its time: e^-4.6 leaves 1 % of the way to the sustain level.
constexpr double kDecayConstant = 4.6;
constexpr double kEndFadeSeconds = 0.002;
constexpr double kCutFadeSeconds = 0.005;
// A mix whose loudest sample stays below this is silence.
constexpr double kSilentPeak = 1e-9;
// How much of a sound's start is rendered to tell that it is not silent (about 23 ms).
constexpr std::size_t kEarlySamples = 1024;
// Bounds on authored numbers, so that no description can ask for more samples than memory holds
// or push a frequency to infinity: a sound renders at most kLongestSeconds (10 minutes).
constexpr double kLongestSeconds = 600;
constexpr double kHighestFrequency = 100000;
constexpr double kFastestTempo = 1000;
constexpr double kMostGain = 100;
// Eight octaves, so the frequency ratio stays between 1/256 and 256.
constexpr double kMostTranspose = 96;  // semitones either way
constexpr double kMostDetune = 2400;   // cents either way
// Caps an arpeggio at 64 notes a beat; a tiny step would otherwise flood the layer with notes.
constexpr double kShortestArpeggio = 1.0 / 64;  // beats
// Counted over all repeats: each arpeggio step is one note, and a chord struck together is also
// one.
constexpr std::size_t kMostNotes = 100000;      // in one layer

// --- Reading ------------------------------------------------------------------------------------

using Range = ContentEntry::Range;

// A pitch under `key`: a note name or Hz.
double Frequency(const ContentEntry& entry, std::string_view key) {
    const Json& value = entry.At(key);
    if (value.is_string()) {
        try {
            // Needs no upper check: the highest name that parses, B#9, is about 16744 Hz, well
            // under the limit.
            return NoteFrequency(value.get<std::string>());
        } catch (const std::invalid_argument&) {
            entry.Fail(key, "unknown note \"" + value.get<std::string>() + "\"");
        }
    }
    if (value.is_number() && value.get<double>() > 0 && value.get<double>() <= kHighestFrequency)
        return value.get<double>();
    entry.Fail(key, "must be a note name or a frequency above 0 Hz and at most 100000");
}

// Fields left out keep the defaults of Envelope, since each current value is passed as its own
// fallback. Sustain is a level, so it stops at 1, while the other three are times in seconds.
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
    // In Hz and already transposed; a noise hit holds a single 0.
    std::vector<double> frequencies;
    bool rest = false;
    // Stays in beats until ReadSequence applies the layer's tempo.
    double beats = 1;
    double level = 1;
};

// Reads the whole of `text` as a finite number above 0, or throws with `what` naming the part that
// was wrong.
double ParsePositive(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it can't use, so "1.5x" gives used 3 against size 4
    // and is refused. Empty text passes the size test with 0 == 0 but fails on value 0. "nan"
    // fails the negated comparison, and "inf" the finite test.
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
        // A hit has no pitch; the 0 is a placeholder that keeps the list from being empty, so the
        // token still makes a note.
        token.frequencies.push_back(0);
        return token;
    }
    std::size_t from = 0;
    while (true) {
        // Splits a chord at each plus sign. A stray one, as in "C4+", leaves an empty name, which
        // NoteFrequency refuses.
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
    // Also keeps the up-down cycle below from being 0, which a single note would make it and which
    // can't be a divisor.
    if (count <= 1) return 0;
    if (pattern == Arpeggio::Down) return count - 1 - i % count;
    if (pattern == Arpeggio::UpDown) {
        // The end notes are not struck twice: three notes give a cycle of 4 and the indexes 0, 1,
        // 2, 1, then 0 again. Step 3 has k = 3, which folds back to 4 - 3 = 1.
        std::size_t cycle = 2 * count - 2;
        std::size_t k = i % cycle;
        return k < count ? k : cycle - k;
    }
    return i % count;
}

// Appends the notes of a written line to `layer`, timed in seconds from the layer's start.
// layer.wave must be set before the call, as it decides whether "x" is allowed.
void ReadSequence(const ContentEntry& entry, double defaultTempo, SynthLayer& layer) {
    const Json& line = entry.At("notes");
    if (!line.is_string()) entry.Fail("notes", "must be a line of notes");
    const double tempo = entry.Number("tempo", Range::Positive, defaultTempo, kFastestTempo);
    // The share of its time that a note is held. It shortens the sound but not the step to the
    // next note: at tempo 120 with gate 0.5, a one-beat note holds 0.25 s and the next still
    // starts at 0.5 s.
    const double gate = entry.Number("gate", Range::Positive, 1, /*atMost=*/1);
    const int repeat = entry.Whole("repeat", Range::Positive, 1, /*atMost=*/1000);
    const double transpose = entry.Number("transpose", Range::Any, 0, kMostTranspose);
    // Number is given only an upper limit here, so the lower one is checked by hand.
    if (transpose < -kMostTranspose) entry.Fail("transpose", "must be a number from -96 to 96");
    const double arpeggio = entry.Number("arpeggio", Range::ZeroOrMore, 0);
    if (arpeggio > 0 && arpeggio < kShortestArpeggio) entry.Fail("arpeggio", "must be 0 or at least 1/64 of a beat");
    // The cast takes the position of the chosen word in this list, so the list and the Arpeggio
    // enum must keep the same order.
    const Arpeggio pattern =
        entry.Has("pattern") ? static_cast<Arpeggio>(entry.Choice("pattern", "pattern", {"up", "down", "updown"}))
                             : Arpeggio::Up;

    // Parsed once, before the repeats, so a bad token fails before any note is added.
    std::vector<Token> tokens;
    std::istringstream words(line.get<std::string>());
    for (std::string word; words >> word;) {
        try {
            tokens.push_back(ParseToken(word, layer.wave == Wave::Noise, std::pow(2.0, transpose / 12.0)));
        } catch (const std::invalid_argument& bad) {
            entry.Fail("notes", "token \"" + word + "\": " + bad.what());
        }
    }
    if (tokens.empty()) entry.Fail("notes", "holds no notes");

    const double beat = 60.0 / tempo;
    double position = 0;  // in beats
    for (int pass = 0; pass < repeat; ++pass) {
        for (const Token& token : tokens) {
            if (token.rest) {
                position += token.beats;
                continue;
            }
            if (arpeggio > 0 && token.frequencies.size() > 1) {
                std::size_t step = 0;
                // The small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1,
                // and without it a one-beat chord would get an eleventh, vanishingly short note.
                // The step count starts again with each token.
                for (double done = 0; done < token.beats - 1e-9; done += arpeggio, ++step) {
                    if (layer.notes.size() >= kMostNotes) entry.Fail("notes", "plays more than 100000 notes");
                    // The last step is cut to fit the token: one beat at 0.4 gives 0.4, 0.4 and
                    // 0.2.
                    double length = std::min(arpeggio, token.beats - done);
                    double f = token.frequencies[ArpeggioIndex(pattern, step, token.frequencies.size())];
                    layer.notes.push_back({{f}, (position + done) * beat, length * beat * gate, token.level, 1});
                }
            } else {
                if (layer.notes.size() >= kMostNotes) entry.Fail("notes", "plays more than 100000 notes");
                // A chord without arpeggio is one note with several frequencies. The closing 1 is
                // the slide ratio, meaning the pitch stays put.
                layer.notes.push_back({token.frequencies, position * beat, token.beats * beat * gate, token.level, 1});
            }
            position += token.beats;
        }
    }
}

// Adds the layer's single note, starting at 0 and held for `duration` seconds. Only noise may go
// without a pitch, and its frequency then stays 0.
void ReadTone(const ContentEntry& entry, SynthLayer& layer) {
    if (!entry.Has("duration")) entry.Number("duration", Range::Positive);  // fails: the message for a missing one
    const double duration = entry.Number("duration", Range::Positive, 0, kLongestSeconds);
    const bool hasNote = entry.Has("note"), hasFrequency = entry.Has("frequency");
    if (hasNote && hasFrequency) entry.Fail("frequency", "give either a note or a frequency, not both");
    double frequency = 0;
    if (hasNote) {
        if (!entry.At("note").is_string()) entry.Fail("note", "must be a note name");
        frequency = Frequency(entry, "note");
    } else if (hasFrequency) {
        if (!entry.At("frequency").is_number()) entry.Fail("frequency", "must be a number of Hz");
        frequency = Frequency(entry, "frequency");
    } else if (layer.wave != Wave::Noise) {
        entry.Fail("note", "a tone needs a note or a frequency");
    }
    // End pitch over start pitch, so 1 means no slide; from 440 Hz to 220 Hz it is 0.5.
    double ratio = 1;
    if (entry.Has("slideTo")) {
        // Guards the division below, since noise without a pitch arrives here with frequency 0.
        if (!(frequency > 0)) entry.Fail("slideTo", "needs a note or a frequency to slide from");
        ratio = Frequency(entry, "slideTo") / frequency;
    }
    layer.notes.push_back({{frequency}, 0, duration, 1, ratio});
}

SynthLayer ReadLayer(const ContentEntry& entry, double tempo) {
    constexpr Wave waves[] = {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise};
    SynthLayer layer;
    // Choice gives a position in the list of words, so `waves` must follow the same order. The
    // wave is read first because both note readers depend on it.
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
    if (layer.lowpassTo > 0 && !(layer.lowpass > 0)) entry.Fail("lowpassTo", "needs a lowpass to sweep from");
    layer.highpass = entry.Number("highpass", Range::ZeroOrMore, 0, kHighestFrequency);

    const bool sequence = entry.Has("notes");
    // Any one of these fields marks the layer as a tone, so mixing one with "notes" is reported
    // rather than ignored.
    const bool tone = entry.Has("duration") || entry.Has("note") || entry.Has("frequency") || entry.Has("slideTo");
    if (sequence && tone) entry.Fail("notes", "a layer plays either notes or one tone (duration), not both");
    if (sequence) {
        ReadSequence(entry, tempo, layer);
    } else {
        // On a tone these fields would have no effect, so they are refused instead of being
        // silently dropped.
        for (std::string_view key : {"gate", "repeat", "transpose", "arpeggio", "pattern", "tempo"})
            if (entry.Has(key)) entry.Fail(key, "belongs to a layer with notes");
        ReadTone(entry, layer);
    }
    return layer;
}

// --- Rendering ----------------------------------------------------------------------------------

// A small generator for noise, independent of the game's random source.
class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed) : _state(seed ? seed : 1u) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t _state;
};

std::uint32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from buzzing.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1;
    }
    if (phase > 1 - step) {
        double x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

double Oscillator(Wave wave, double phase, double step, double duty) {
    switch (wave) {
        case Wave::Sine: return std::sin(2 * kPi * phase);
        case Wave::Triangle: return 4 * std::fabs(phase - 0.5) - 1;
        case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
        case Wave::Square: {
            double value = phase < duty ? 1 : -1;
            value += PolyBlep(phase, step);
            value -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), step);
            return value - (2 * duty - 1);  // centred on zero whatever the duty
        }
        case Wave::Noise: return 0;  // drawn by the caller
    }
    return 0;
}

// The level of one note's envelope, sample after sample. The decay falls by a constant factor
// per sample, so no exponential is taken per sample.
class EnvelopeRun {
public:
    EnvelopeRun(const Envelope& e, double hold) : _e(e), _hold(hold) {
        _decayFactor = e.decay > 0 ? std::exp(-kDecayConstant / (e.decay * kSampleRate)) : 0;
        _releaseFrom = Held(hold);
    }

    double Next() {
        double t = static_cast<double>(_sample++) / kSampleRate;
        if (t < _hold) {
            if (t < _e.attack) return t / _e.attack;
            if (_above < 0) _above = (1 - _e.sustain) * (_e.decay > 0 ? std::exp(-kDecayConstant * (t - _e.attack) / _e.decay) : 0);
            double level = _e.sustain + _above;
            _above *= _decayFactor;
            return level;
        }
        if (_e.release <= 0) return 0;
        double r = (t - _hold) / _e.release;
        return r >= 1 ? 0 : _releaseFrom * (1 - r) * (1 - r);
    }

private:
    // The level at `x` seconds while the note is held.
    double Held(double x) const {
        if (x < _e.attack) return x / _e.attack;
        if (_e.decay <= 0) return _e.sustain;
        return _e.sustain + (1 - _e.sustain) * std::exp(-kDecayConstant * (x - _e.attack) / _e.decay);
    }

    const Envelope& _e;
    double _hold;
    double _decayFactor;
    double _releaseFrom;
    double _above = -1;  // how far the decay still is above the sustain level; < 0 before it starts
    std::size_t _sample = 0;
};

double LowpassCoefficient(double cutoff) {
    return 1 - std::exp(-2 * kPi * std::min(cutoff, kHighestCutoff) / kSampleRate);
}

// Filters the layer's samples in `buffer`, the first of `size` (a sweep runs over all of them).
void ApplyFilters(const SynthLayer& layer, std::vector<double>& buffer, std::size_t size) {
    if (layer.lowpass > 0) {
        double a = LowpassCoefficient(layer.lowpass);
        double sweep = layer.lowpassTo > 0 ? layer.lowpassTo / layer.lowpass : 1;
        double last = static_cast<double>(std::max<std::size_t>(size, 2) - 1);
        double y1 = 0, y2 = 0;
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            if (sweep != 1) a = LowpassCoefficient(layer.lowpass * std::pow(sweep, static_cast<double>(i) / last));
            y1 += a * (buffer[i] - y1);
            y2 += a * (y1 - y2);
            buffer[i] = y2;
        }
    }
    if (layer.highpass > 0) {
        double a = LowpassCoefficient(layer.highpass);
        double low = 0;
        for (double& sample : buffer) {
            low += a * (sample - low);
            sample -= low;
        }
    }
}

std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::ceil(seconds * kSampleRate)); }

std::size_t NoteStart(const SynthNote& note) { return static_cast<std::size_t>(std::llround(note.start * kSampleRate)); }

// How many samples a layer renders: up to the end of its last note's release, and one more.
std::size_t LayerSize(const SynthLayer& layer) {
    double end = 0;
    for (const SynthNote& note : layer.notes) end = std::max(end, note.start + note.hold + layer.envelope.release);
    return Samples(end) + 1;
}

// Where a description's layers and passes fall, in samples: what the render lays out, and the
// length a clip promises before it is rendered.
struct ClipLayout {
    std::vector<std::size_t> layerStarts;  // in a pass
    std::size_t passSize = 0;              // one pass, every layer's tail included
    std::size_t passLength = 0;            // from one pass's start to the next one's
    std::size_t mixedSize = 0;             // all the passes
    std::size_t size = 0;                  // the clip: the passes cut or padded to the description's length
    bool cut = false;
};

ClipLayout Layout(const SoundDescription& description) {
    ClipLayout layout;
    for (const SynthLayer& layer : description.layers) {
        std::size_t start = static_cast<std::size_t>(std::llround(layer.start * kSampleRate));
        layout.layerStarts.push_back(start);
        layout.passSize = std::max(layout.passSize, start + LayerSize(layer));
    }
    layout.passLength = description.loopBeats > 0
                            ? static_cast<std::size_t>(std::llround(description.loopBeats * 60.0 /
                                                                    description.tempo * kSampleRate))
                            : layout.passSize;
    layout.mixedSize = static_cast<std::size_t>(description.repeat - 1) * layout.passLength + layout.passSize;
    layout.size = layout.mixedSize;
    if (description.length > 0) {
        layout.size = Samples(description.length);
        layout.cut = layout.size < layout.mixedSize;
    }
    return layout;
}

// The layer's first `wanted` samples (all of them when it has fewer), exactly as a whole render
// makes them: notes and filters only look back. Noise is drawn for the samples left out too, so
// that a later note hears the same noise.
std::vector<double> RenderLayer(const SynthLayer& layer, NoiseGenerator& noise, std::size_t wanted) {
    const std::size_t size = LayerSize(layer);
    std::vector<double> buffer(std::min(size, wanted), 0.0);
    const double detuneRatio = std::pow(2.0, layer.detuneCents / 1200.0);
    // Notes after the last one that starts inside the buffer add nothing to it.
    std::size_t notesWanted = 0;
    for (std::size_t n = 0; n < layer.notes.size(); ++n)
        if (NoteStart(layer.notes[n]) < buffer.size()) notesWanted = n + 1;

    for (std::size_t n = 0; n < notesWanted; ++n) {
        const SynthNote& note = layer.notes[n];
        const std::size_t first = NoteStart(note);
        const std::size_t count = Samples(note.hold + layer.envelope.release);
        const std::size_t reach = first < size ? std::min(count, size - first) : 0;
        const std::size_t kept = first < buffer.size() ? std::min(reach, buffer.size() - first) : 0;
        const double voiceGain = note.level / std::sqrt(static_cast<double>(note.frequencies.size()));
        for (double frequency : note.frequencies) {
            double phase = 0, detunedPhase = 0;
            EnvelopeRun envelope(layer.envelope, note.hold);
            for (std::size_t k = 0; k < kept; ++k) {
                double t = static_cast<double>(k) / kSampleRate;
                double level = envelope.Next();
                double value;
                if (layer.wave == Wave::Noise) {
                    value = noise.Next();
                } else {
                    double glide = note.slideRatio == 1 ? 1 : std::pow(note.slideRatio, std::min(t / note.hold, 1.0));
                    double step = frequency * glide / kSampleRate;
                    value = Oscillator(layer.wave, phase, step, layer.duty);
                    phase += step;
                    phase -= std::floor(phase);
                    if (layer.detuneCents != 0) {
                        double detunedStep = step * detuneRatio;
                        value = 0.5 * (value + Oscillator(layer.wave, detunedPhase, detunedStep, layer.duty));
                        detunedPhase += detunedStep;
                        detunedPhase -= std::floor(detunedPhase);
                    }
                }
                buffer[first + k] += value * level * voiceGain;
            }
            if (layer.wave == Wave::Noise)
                for (std::size_t k = kept; k < reach; ++k) noise.Next();
        }
    }
    ApplyFilters(layer, buffer, size);
    return buffer;
}

void FadeOut(std::vector<double>& samples, double seconds) {
    std::size_t count = std::min(samples.size(), Samples(seconds));
    for (std::size_t k = 0; k < count; ++k)
        samples[samples.size() - 1 - k] *= static_cast<double>(k) / static_cast<double>(count);
}


// The first `wanted` samples of the passes, mixed as the whole render mixes them.
std::vector<double> MixPasses(std::string_view name, const SoundDescription& description, const ClipLayout& layout,
                              std::size_t wanted) {
    // One pass: every layer rendered and mixed at its start.
    std::vector<double> pass(std::min(layout.passSize, wanted), 0.0);
    const std::uint32_t seed = NameHash(name);
    for (std::size_t i = 0; i < description.layers.size(); ++i) {
        const SynthLayer& layer = description.layers[i];
        const std::size_t start = layout.layerStarts[i];
        if (start >= pass.size()) continue;
        NoiseGenerator noise(seed ^ (0x9E3779B9u * static_cast<std::uint32_t>(i + 1)));
        std::vector<double> rendered = RenderLayer(layer, noise, pass.size() - start);
        for (std::size_t k = 0; k < rendered.size(); ++k) pass[start + k] += rendered[k] * layer.gain;
    }

    // The passes, each ringing into the next.
    std::vector<double> mixed(std::min(layout.mixedSize, wanted), 0.0);
    for (int p = 0; p < description.repeat; ++p) {
        const std::size_t start = static_cast<std::size_t>(p) * layout.passLength;
        if (start >= mixed.size()) break;
        const std::size_t end = std::min(mixed.size(), start + pass.size());
        for (std::size_t k = start; k < end; ++k) mixed[k] += pass[k - start];
    }
    return mixed;
}

std::vector<float> RenderSamples(std::string_view name, const SoundDescription& description) {
    const ClipLayout layout = Layout(description);
    std::vector<double> mixed = MixPasses(name, description, layout, layout.mixedSize);
    if (layout.cut) {
        mixed.resize(layout.size);
        FadeOut(mixed, kCutFadeSeconds);
    } else {
        mixed.resize(layout.size, 0.0);
    }
    FadeOut(mixed, kEndFadeSeconds);

    double peak = 0;
    for (double sample : mixed) peak = std::max(peak, std::fabs(sample));
    if (peak < kSilentPeak) throw SynthError("layers", "the sound is silent");

    std::vector<float> samples(mixed.size());
    const double scale = description.peak / peak;
    for (std::size_t k = 0; k < mixed.size(); ++k) samples[k] = static_cast<float>(mixed[k] * scale);
    return samples;
}

// Whether the sound is heard within its first moments: the samples there that no fade touches
// are rendered exactly as the whole render makes them, and the rest can only raise the peak, so
// a sound that is loud enough there is not silent. A sound that starts later needs the whole render.
bool SoundsEarly(std::string_view name, const SoundDescription& description, const ClipLayout& layout) {
    const std::size_t faded = std::max(Samples(kEndFadeSeconds), layout.cut ? Samples(kCutFadeSeconds) : 0);
    const std::size_t untouched = layout.size > faded ? layout.size - faded : 0;
    const std::size_t wanted = std::min(kEarlySamples, untouched);
    if (wanted == 0) return false;
    std::vector<double> early = MixPasses(name, description, layout, wanted);
    return std::any_of(early.begin(), early.end(), [](double sample) { return std::fabs(sample) >= kSilentPeak; });
}
}  // namespace

// Takes a capital letter A to G, an optional # or b, and one octave digit that may be negative;
// anything else throws std::invalid_argument. Tuning is equal temperament with A4 at 440 Hz.
double NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    char letter = note[0];
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    int semitone = kSemitones[letter - 'A'];
    std::size_t i = 1;
    // The size check above makes this index valid. The semitone may leave 0 to 11, which carries
    // into the next octave correctly: B#4 equals C5, and Cb4 equals B3.
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    std::string_view octaveText = note.substr(i);
    bool negative = !octaveText.empty() && octaveText[0] == '-';
    if (negative) octaveText.remove_prefix(1);
    // The cast matters because std::isdigit is undefined for a negative char, which a non-ASCII
    // byte can be.
    if (octaveText.empty() || octaveText.size() > 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0])))
        throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
    // MIDI numbering, where C-1 is 0: A4 gives (4 + 1) * 12 + 9 = 69, the reference that yields
    // exactly 440 Hz below.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundDescription ParseSoundDescription(const ContentEntry& owner, std::string_view key) {
    const ContentEntry entry =
        owner.Child(key, {"tempo", "loopBeats", "repeat", "length", "peak", "layers"}, "a sound description");
    SoundDescription sound;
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
    // A pass ends when its last note has died away, so the layer's delay and the envelope's
    // release count too.
    for (const SynthLayer& layer : sound.layers)
        for (const SynthNote& note : layer.notes)
            passSeconds = std::max(passSeconds, layer.start + note.start + note.hold + layer.envelope.release);
    // Without loopBeats a pass starts only when the one before has fully ended. With 16 beats at
    // tempo 120 the loop is 8 s; if a pass lasts 9.5 s, three repeats take 2 * 8 + 9.5 = 25.5 s.
    const double loopSeconds = sound.loopBeats > 0 ? sound.loopBeats * 60.0 / sound.tempo : passSeconds;
    const double total = (sound.repeat - 1) * loopSeconds + passSeconds;
    // Written as a negation so that NaN fails as well: a huge loopBeats can overflow to infinity,
    // and with one repeat 0 times infinity is NaN.
    if (!(total <= kLongestSeconds))
        entry.Fail("layers", "the sound would last longer than " + std::to_string(static_cast<int>(kLongestSeconds)) +
                                 " seconds");
    return sound;
}

platform::AudioClip Synthesize(std::string name, const SoundDescription& description) {
    std::vector<float> samples = RenderSamples(name, description);
    return platform::AudioClip(std::move(name), std::move(samples));
}

platform::AudioClip SynthesizeOnFirstUse(std::string name, SoundDescription description) {
    const ClipLayout layout = Layout(description);
    if (!SoundsEarly(name, description, layout)) return Synthesize(std::move(name), description);
    return platform::AudioClip(name, layout.size, [name, description = std::move(description)] {
        return RenderSamples(name, description);
    });
}

}  // namespace content
