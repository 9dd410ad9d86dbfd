#include "content/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>

namespace content {
namespace {

using nlohmann::json;

constexpr double kSampleRate = platform::AudioClip::SampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kHighestCutoff = 20000;
// How far the decay has come after its time: e^-4.6 leaves 1 % of the way to the sustain level.
constexpr double kDecayConstant = 4.6;
constexpr double kEndFadeSeconds = 0.002;
constexpr double kCutFadeSeconds = 0.005;

// --- Reading ------------------------------------------------------------------------------------

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void CheckFields(const json& object, const std::string& path, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) throw SynthError(path, "must be an object");
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            throw SynthError(Join(path, it.key()), "unknown field");
}

double Number(const json& object, const std::string& path, std::string_view key, double fallback) {
    auto it = object.find(std::string(key));
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw SynthError(Join(path, key), "must be a number");
    double value = it->get<double>();
    if (!std::isfinite(value)) throw SynthError(Join(path, key), "must be a finite number");
    return value;
}

void Require(bool condition, const std::string& field, const std::string& problem) {
    if (!condition) throw SynthError(field, problem);
}

// A pitch given as a note name or as Hz.
double Frequency(const json& value, const std::string& field) {
    if (value.is_string()) {
        try {
            return NoteFrequency(value.get<std::string>());
        } catch (const std::invalid_argument&) {
            throw SynthError(field, "unknown note \"" + value.get<std::string>() + "\"");
        }
    }
    if (value.is_number() && value.get<double>() > 0 && std::isfinite(value.get<double>())) return value.get<double>();
    throw SynthError(field, "must be a note name or a frequency above 0 Hz");
}

Wave ParseWave(const json& value, const std::string& field) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "sine") return Wave::Sine;
        if (name == "square") return Wave::Square;
        if (name == "triangle") return Wave::Triangle;
        if (name == "saw") return Wave::Saw;
        if (name == "noise") return Wave::Noise;
        throw SynthError(field, "unknown wave \"" + name + "\" (sine, square, triangle, saw or noise)");
    }
    throw SynthError(field, "must be one of sine, square, triangle, saw, noise");
}

Envelope ParseEnvelope(const json& object, const std::string& path) {
    CheckFields(object, path, {"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = Number(object, path, "attack", e.attack);
    e.decay = Number(object, path, "decay", e.decay);
    e.sustain = Number(object, path, "sustain", e.sustain);
    e.release = Number(object, path, "release", e.release);
    Require(e.attack >= 0, Join(path, "attack"), "must not be negative");
    Require(e.decay >= 0, Join(path, "decay"), "must not be negative");
    Require(e.sustain >= 0 && e.sustain <= 1, Join(path, "sustain"), "must be from 0 to 1");
    Require(e.release >= 0, Join(path, "release"), "must not be negative");
    return e;
}

// One token of a note line, before timing: the pitches (empty for a rest), beats and level.
struct Token {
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
        token.frequencies.push_back(0);
        return token;
    }
    std::size_t from = 0;
    while (true) {
        std::size_t plus = pitch.find('+', from);
        std::string name = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        token.frequencies.push_back(NoteFrequency(name) * transposeRatio);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return token;
}

// The order in which an arpeggio walks a chord of `count` notes: step `i` plays note [result].
std::size_t ArpeggioIndex(const std::string& pattern, std::size_t i, std::size_t count) {
    if (count <= 1) return 0;
    if (pattern == "down") return count - 1 - i % count;
    if (pattern == "updown") {
        std::size_t cycle = 2 * count - 2;
        std::size_t k = i % cycle;
        return k < count ? k : cycle - k;
    }
    return i % count;
}

void ParseSequence(const json& object, const std::string& path, double defaultTempo, SynthLayer& layer) {
    const json& line = object.at("notes");
    Require(line.is_string(), Join(path, "notes"), "must be a line of notes");
    double tempo = Number(object, path, "tempo", defaultTempo);
    Require(tempo > 0, Join(path, "tempo"), "must be above 0");
    double gate = Number(object, path, "gate", 1);
    Require(gate > 0 && gate <= 1, Join(path, "gate"), "must be above 0 and at most 1");
    double repeatValue = Number(object, path, "repeat", 1);
    Require(repeatValue >= 1 && repeatValue == std::floor(repeatValue) && repeatValue <= 1000, Join(path, "repeat"),
            "must be a whole number from 1 to 1000");
    double transpose = Number(object, path, "transpose", 0);
    double arpeggio = Number(object, path, "arpeggio", 0);
    Require(arpeggio >= 0, Join(path, "arpeggio"), "must not be negative");
    std::string pattern = "up";
    if (auto it = object.find("pattern"); it != object.end()) {
        Require(it->is_string(), Join(path, "pattern"), "must be up, down or updown");
        pattern = it->get<std::string>();
        Require(pattern == "up" || pattern == "down" || pattern == "updown", Join(path, "pattern"),
                "unknown pattern \"" + pattern + "\" (up, down or updown)");
    }

    std::vector<Token> tokens;
    std::istringstream words(line.get<std::string>());
    for (std::string word; words >> word;) {
        try {
            tokens.push_back(ParseToken(word, layer.wave == Wave::Noise, std::pow(2.0, transpose / 12.0)));
        } catch (const std::invalid_argument& bad) {
            throw SynthError(Join(path, "notes"), "token \"" + word + "\": " + bad.what());
        }
    }
    Require(!tokens.empty(), Join(path, "notes"), "holds no notes");

    const double beat = 60.0 / tempo;
    double position = 0;  // in beats
    for (int pass = 0; pass < static_cast<int>(repeatValue); ++pass) {
        for (const Token& token : tokens) {
            if (token.rest) {
                position += token.beats;
                continue;
            }
            if (arpeggio > 0 && token.frequencies.size() > 1) {
                std::size_t step = 0;
                for (double done = 0; done < token.beats - 1e-9; done += arpeggio, ++step) {
                    double length = std::min(arpeggio, token.beats - done);
                    double f = token.frequencies[ArpeggioIndex(pattern, step, token.frequencies.size())];
                    layer.notes.push_back({{f}, (position + done) * beat, length * beat * gate, token.level, 1});
                }
            } else {
                layer.notes.push_back({token.frequencies, position * beat, token.beats * beat * gate, token.level, 1});
            }
            position += token.beats;
        }
    }
}

void ParseTone(const json& object, const std::string& path, SynthLayer& layer) {
    double duration = Number(object, path, "duration", 0);
    Require(object.contains("duration") && duration > 0, Join(path, "duration"), "must be given and above 0 seconds");
    bool hasNote = object.contains("note"), hasFrequency = object.contains("frequency");
    Require(!(hasNote && hasFrequency), Join(path, "frequency"), "give either a note or a frequency, not both");
    double frequency = 0;
    if (hasNote) {
        Require(object.at("note").is_string(), Join(path, "note"), "must be a note name");
        frequency = Frequency(object.at("note"), Join(path, "note"));
    } else if (hasFrequency) {
        Require(object.at("frequency").is_number(), Join(path, "frequency"), "must be a number of Hz");
        frequency = Frequency(object.at("frequency"), Join(path, "frequency"));
    } else {
        Require(layer.wave == Wave::Noise, Join(path, "note"), "a tone needs a note or a frequency");
    }
    double ratio = 1;
    if (auto it = object.find("slideTo"); it != object.end()) {
        Require(frequency > 0, Join(path, "slideTo"), "needs a note or a frequency to slide from");
        ratio = Frequency(*it, Join(path, "slideTo")) / frequency;
    }
    layer.notes.push_back({{frequency}, 0, duration, 1, ratio});
}

SynthLayer ParseLayer(const json& object, const std::string& path, double tempo) {
    CheckFields(object, path,
                {"wave", "gain", "start", "duty", "detune", "envelope", "lowpass", "lowpassTo", "highpass", "note",
                 "frequency", "duration", "slideTo", "notes", "tempo", "gate", "repeat", "transpose", "arpeggio",
                 "pattern"});
    SynthLayer layer;
    Require(object.contains("wave"), Join(path, "wave"), "is missing");
    layer.wave = ParseWave(object.at("wave"), Join(path, "wave"));
    layer.gain = Number(object, path, "gain", 1);
    Require(layer.gain >= 0, Join(path, "gain"), "must not be negative");
    layer.start = Number(object, path, "start", 0);
    Require(layer.start >= 0, Join(path, "start"), "must not be negative");
    layer.duty = Number(object, path, "duty", 0.5);
    Require(layer.duty > 0 && layer.duty < 1, Join(path, "duty"), "must be between 0 and 1");
    layer.detuneCents = Number(object, path, "detune", 0);
    if (auto it = object.find("envelope"); it != object.end()) layer.envelope = ParseEnvelope(*it, Join(path, "envelope"));
    layer.lowpass = Number(object, path, "lowpass", 0);
    Require(layer.lowpass >= 0, Join(path, "lowpass"), "must not be negative");
    layer.lowpassTo = Number(object, path, "lowpassTo", 0);
    Require(layer.lowpassTo >= 0, Join(path, "lowpassTo"), "must not be negative");
    Require(layer.lowpassTo == 0 || layer.lowpass > 0, Join(path, "lowpassTo"), "needs a lowpass to sweep from");
    layer.highpass = Number(object, path, "highpass", 0);
    Require(layer.highpass >= 0, Join(path, "highpass"), "must not be negative");

    bool sequence = object.contains("notes");
    bool tone = object.contains("duration") || object.contains("note") || object.contains("frequency") ||
                object.contains("slideTo");
    Require(!(sequence && tone), Join(path, "notes"), "a layer plays either notes or one tone (duration), not both");
    if (sequence) {
        ParseSequence(object, path, tempo, layer);
    } else {
        for (std::string_view key : {"gate", "repeat", "transpose", "arpeggio", "pattern", "tempo"})
            Require(!object.contains(std::string(key)), Join(path, key), "belongs to a layer with notes");
        ParseTone(object, path, layer);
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

void ApplyFilters(const SynthLayer& layer, std::vector<double>& buffer) {
    if (layer.lowpass > 0) {
        double a = LowpassCoefficient(layer.lowpass);
        double sweep = layer.lowpassTo > 0 ? layer.lowpassTo / layer.lowpass : 1;
        double last = static_cast<double>(std::max<std::size_t>(buffer.size(), 2) - 1);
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

std::vector<double> RenderLayer(const SynthLayer& layer, NoiseGenerator& noise) {
    double end = 0;
    for (const SynthNote& note : layer.notes) end = std::max(end, note.start + note.hold + layer.envelope.release);
    std::vector<double> buffer(Samples(end) + 1, 0.0);
    const double detuneRatio = std::pow(2.0, layer.detuneCents / 1200.0);

    for (const SynthNote& note : layer.notes) {
        const std::size_t first = static_cast<std::size_t>(std::llround(note.start * kSampleRate));
        const std::size_t count = Samples(note.hold + layer.envelope.release);
        const double voiceGain = note.level / std::sqrt(static_cast<double>(note.frequencies.size()));
        for (double frequency : note.frequencies) {
            double phase = 0, detunedPhase = 0;
            EnvelopeRun envelope(layer.envelope, note.hold);
            for (std::size_t k = 0; k < count && first + k < buffer.size(); ++k) {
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
        }
    }
    ApplyFilters(layer, buffer);
    return buffer;
}

void FadeOut(std::vector<double>& samples, double seconds) {
    std::size_t count = std::min(samples.size(), Samples(seconds));
    for (std::size_t k = 0; k < count; ++k)
        samples[samples.size() - 1 - k] *= static_cast<double>(k) / static_cast<double>(count);
}

}  // namespace

double NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    char letter = note[0];
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    int semitone = kSemitones[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    std::string_view octaveText = note.substr(i);
    bool negative = !octaveText.empty() && octaveText[0] == '-';
    if (negative) octaveText.remove_prefix(1);
    if (octaveText.empty() || octaveText.size() > 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0])))
        throw std::invalid_argument("unknown note \"" + std::string(note) + "\"");
    int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundDescription ParseSoundDescription(const json& description) {
    CheckFields(description, "", {"tempo", "loopBeats", "repeat", "length", "peak", "layers"});
    SoundDescription sound;
    sound.tempo = Number(description, "", "tempo", sound.tempo);
    Require(sound.tempo > 0, "tempo", "must be above 0");
    sound.loopBeats = Number(description, "", "loopBeats", 0);
    Require(sound.loopBeats >= 0, "loopBeats", "must not be negative");
    double repeat = Number(description, "", "repeat", 1);
    Require(repeat >= 1 && repeat == std::floor(repeat) && repeat <= 100, "repeat", "must be a whole number from 1 to 100");
    sound.repeat = static_cast<int>(repeat);
    sound.length = Number(description, "", "length", 0);
    Require(sound.length >= 0 && sound.length <= 600, "length", "must be from 0 to 600 seconds");
    sound.peak = Number(description, "", "peak", sound.peak);
    Require(sound.peak > 0 && sound.peak <= 1, "peak", "must be above 0 and at most 1");

    auto layers = description.find("layers");
    Require(layers != description.end() && layers->is_array() && !layers->empty(), "layers",
            "must be a list of at least one layer");
    for (std::size_t i = 0; i < layers->size(); ++i)
        sound.layers.push_back(ParseLayer((*layers)[i], "layers[" + std::to_string(i) + "]", sound.tempo));
    return sound;
}

platform::AudioClip Synthesize(std::string name, const SoundDescription& description) {
    // One pass: every layer rendered and mixed at its start.
    std::vector<double> pass;
    const std::uint32_t seed = NameHash(name);
    for (std::size_t i = 0; i < description.layers.size(); ++i) {
        const SynthLayer& layer = description.layers[i];
        NoiseGenerator noise(seed ^ (0x9E3779B9u * static_cast<std::uint32_t>(i + 1)));
        std::vector<double> rendered = RenderLayer(layer, noise);
        std::size_t offset = static_cast<std::size_t>(std::llround(layer.start * kSampleRate));
        if (pass.size() < offset + rendered.size()) pass.resize(offset + rendered.size(), 0.0);
        for (std::size_t k = 0; k < rendered.size(); ++k) pass[offset + k] += rendered[k] * layer.gain;
    }

    // The passes, each ringing into the next.
    std::size_t passLength = description.loopBeats > 0
                                 ? static_cast<std::size_t>(std::llround(description.loopBeats * 60.0 /
                                                                         description.tempo * kSampleRate))
                                 : pass.size();
    std::vector<double> mixed((description.repeat - 1) * passLength + pass.size(), 0.0);
    for (int p = 0; p < description.repeat; ++p)
        for (std::size_t k = 0; k < pass.size(); ++k) mixed[p * passLength + k] += pass[k];

    if (description.length > 0) {
        std::size_t wanted = Samples(description.length);
        if (wanted < mixed.size()) {
            mixed.resize(wanted);
            FadeOut(mixed, kCutFadeSeconds);
        } else {
            mixed.resize(wanted, 0.0);
        }
    }
    FadeOut(mixed, kEndFadeSeconds);

    double peak = 0;
    for (double sample : mixed) peak = std::max(peak, std::fabs(sample));
    if (peak < 1e-9) throw SynthError("layers", "the sound is silent");

    platform::AudioClip clip;
    clip.name = std::move(name);
    clip.samples.resize(mixed.size());
    const double scale = description.peak / peak;
    for (std::size_t k = 0; k < mixed.size(); ++k) clip.samples[k] = static_cast<float>(mixed[k] * scale);
    return clip;
}

std::shared_ptr<const platform::AudioClip> SynthesizeClip(std::string name, const json& description) {
    return std::make_shared<const platform::AudioClip>(Synthesize(std::move(name), ParseSoundDescription(description)));
}

}  // namespace content
