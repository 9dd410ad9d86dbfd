#include "sound/SynthRender.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace sound {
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

std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::ceil(seconds * kSampleRate)); }

std::size_t NoteStart(const SynthNote& note) { return static_cast<std::size_t>(std::llround(note.start * kSampleRate)); }

// How many samples a layer renders: up to the end of its last note's release, and one more.
std::size_t LayerSize(const SynthLayer& layer) {
    double end = 0;
    for (const SynthNote& note : layer.notes) end = std::max(end, note.start + note.hold + layer.envelope.release);
    return Samples(end) + 1;
}

// Lengthens `samples` with silence to `size` samples, if it is shorter.
template <typename Sample>
void GrowTo(std::vector<Sample>& samples, std::size_t size) {
    if (samples.size() < size) samples.resize(size, Sample{0});
}

// The end of a walk from `from` to `to` that may take `work` steps, and the work it takes.
std::size_t WalkEnd(std::size_t from, std::size_t to, std::size_t& work) {
    const std::size_t end = to - from <= work ? to : from + work;
    work -= end - from;
    return end;
}

// Sample `k` (below `total`) of the passes laid one after the other, every `passLength` samples
// from the first, each ringing into the next: the sum over the passes that reach it, in their
// order, as a mix laid out whole would add them up.
double LaidSample(const std::vector<float>& pass, std::size_t passLength, int repeat, std::size_t total,
                  std::size_t k) {
    double value = 0;
    for (int p = 0; p < repeat; ++p) {
        const std::size_t start = static_cast<std::size_t>(p) * passLength;
        if (start >= total || k < start) break;  // this pass and every later one start after k
        if (k - start < pass.size()) value += pass[k - start];
    }
    return value;
}

}  // namespace

SynthLayout SynthLayout::Of(const SoundDescription& description) {
    SynthLayout layout;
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

// One pass of the first `wanted` samples: every layer's notes laid into the layer (notes and
// filters only look back, so the first samples are exactly those of a longer render), the layer
// filtered and added into the pass at its start. Noise is drawn for the samples left out too, so
// that a later note hears the same noise. The passes are not laid out here: PassesLaid reads
// every mixed sample from the one pass when it is wanted, so the mix never takes its own memory
// (the shipped tracks' mix would be 10 MB of doubles beside their 5 MB clips).
class SynthRender::PassMix {
public:
    PassMix(std::string_view name, const SoundDescription& description, const SynthLayout& layout,
            std::size_t wanted)
        : _description(description),
          _layout(layout),
          _seed(NameHash(name)),
          _wanted(wanted),
          _passSize(std::min(layout.passSize, wanted)) {
        _pass.reserve(_passSize);
    }

    // Goes on for `work` samples' worth, taking from it what it uses; true once mixed.
    bool Advance(std::size_t& work) {
        while (true) {
            switch (_stage) {
                case Stage::NextLayer:
                    StartLayer();
                    break;
                case Stage::Notes:
                    if (!LayNotes(work)) return false;
                    StartFilters();
                    break;
                case Stage::Filters:
                    if (!Filter(work)) return false;
                    ++_layer;
                    _stage = Stage::NextLayer;
                    break;
                case Stage::Done:
                    return true;
            }
        }
    }

    std::vector<float> TakePass() { return std::move(_pass); }

private:
    enum class Stage { NextLayer, Notes, Filters, Done };

    const SynthLayer& Layer() const { return _description.layers[_layer]; }
    std::size_t LayerStart() const { return _layout.layerStarts[_layer]; }

    void StartLayer() {
        while (_layer < _description.layers.size() && LayerStart() >= _passSize) ++_layer;
        if (_layer == _description.layers.size()) {
            _buffer = {};
            _pass.resize(_passSize, 0.0f);
            _stage = Stage::Done;
            return;
        }
        const SynthLayer& layer = Layer();
        _noise = NoiseGenerator(_seed ^ (0x9E3779B9u * static_cast<std::uint32_t>(_layer + 1)));
        _layerSize = LayerSize(layer);
        _bufferSize = std::min(_layerSize, _passSize - LayerStart());
        _buffer.clear();
        _buffer.reserve(_bufferSize);
        _detuneRatio = std::pow(2.0, layer.detuneCents / 1200.0);
        // Notes after the last one that starts inside the buffer add nothing to it.
        _notesWanted = 0;
        for (std::size_t n = 0; n < layer.notes.size(); ++n)
            if (NoteStart(layer.notes[n]) < _bufferSize) _notesWanted = n + 1;
        _note = 0;
        _frequency = 0;
        _voiceOpen = false;
        _stage = Stage::Notes;
    }

    // Every frequency of every wanted note, one voice after the other.
    bool LayNotes(std::size_t& work) {
        const SynthLayer& layer = Layer();
        while (_note < _notesWanted) {
            const SynthNote& note = layer.notes[_note];
            if (_frequency == note.frequencies.size()) {
                ++_note;
                _frequency = 0;
                continue;
            }
            if (!_voiceOpen) OpenVoice(layer, note);
            if (!LayVoice(layer, note, work)) return false;
            _voiceOpen = false;
            ++_frequency;
        }
        return true;
    }

    void OpenVoice(const SynthLayer& layer, const SynthNote& note) {
        _first = NoteStart(note);
        const std::size_t count = Samples(note.hold + layer.envelope.release);
        _reach = _first < _layerSize ? std::min(count, _layerSize - _first) : 0;
        _kept = _first < _bufferSize ? std::min(_reach, _bufferSize - _first) : 0;
        _voiceGain = note.level / std::sqrt(static_cast<double>(note.frequencies.size()));
        _phase = 0;
        _detunedPhase = 0;
        _envelope.emplace(layer.envelope, note.hold);
        _sample = 0;
        _voiceOpen = true;
    }

    bool LayVoice(const SynthLayer& layer, const SynthNote& note, std::size_t& work) {
        const bool noisy = layer.wave == Wave::Noise;
        NoiseGenerator noise = _noise;
        if (_sample < _kept) {
            const double frequency = note.frequencies[_frequency];
            EnvelopeRun& envelope = *_envelope;
            double phase = _phase, detunedPhase = _detunedPhase;
            const std::size_t from = _sample;
            const std::size_t end = WalkEnd(from, _kept, work);
            GrowTo(_buffer, _first + end);
            for (std::size_t k = from; k < end; ++k) {
                double t = static_cast<double>(k) / kSampleRate;
                double level = envelope.Next();
                double value;
                if (noisy) {
                    value = noise.Next();
                } else {
                    double glide = note.slideRatio == 1 ? 1 : std::pow(note.slideRatio, std::min(t / note.hold, 1.0));
                    double step = frequency * glide / kSampleRate;
                    value = Oscillator(layer.wave, phase, step, layer.duty);
                    phase += step;
                    phase -= std::floor(phase);
                    if (layer.detuneCents != 0) {
                        double detunedStep = step * _detuneRatio;
                        value = 0.5 * (value + Oscillator(layer.wave, detunedPhase, detunedStep, layer.duty));
                        detunedPhase += detunedStep;
                        detunedPhase -= std::floor(detunedPhase);
                    }
                }
                _buffer[_first + k] += static_cast<float>(value * level * _voiceGain);
            }
            _sample = end;
            _phase = phase;
            _detunedPhase = detunedPhase;
        }
        // The noise a voice would draw past the buffer's end, drawn and dropped.
        if (noisy && _sample >= _kept && _sample < _reach) {
            const std::size_t end = WalkEnd(_sample, _reach, work);
            for (std::size_t k = _sample; k < end; ++k) noise.Next();
            _sample = end;
        }
        _noise = noise;
        return _sample >= _kept && (!noisy || _sample >= _reach);
    }

    void StartFilters() {
        const SynthLayer& layer = Layer();
        _buffer.resize(_bufferSize, 0.0f);
        _filtered = 0;
        _y1 = _y2 = _low = 0;
        _lowA = layer.lowpass > 0 ? LowpassCoefficient(layer.lowpass) : 0;
        _sweep = layer.lowpass > 0 && layer.lowpassTo > 0 ? layer.lowpassTo / layer.lowpass : 1;
        _last = static_cast<double>(std::max<std::size_t>(_layerSize, 2) - 1);
        _highA = layer.highpass > 0 ? LowpassCoefficient(layer.highpass) : 0;
        _stage = Stage::Filters;
    }

    // The layer's gentle two-stage low-pass (its sweep runs over the whole layer), then its
    // one-stage high-pass, sample by sample, each sample then added into the pass at its place.
    bool Filter(std::size_t& work) {
        const SynthLayer& layer = Layer();
        const std::size_t start = LayerStart();
        const std::size_t from = _filtered;
        const std::size_t end = WalkEnd(from, _bufferSize, work);
        GrowTo(_pass, start + end);
        double lowA = _lowA, y1 = _y1, y2 = _y2, low = _low;
        for (std::size_t i = from; i < end; ++i) {
            double sample = _buffer[i];
            if (layer.lowpass > 0) {
                if (_sweep != 1)
                    lowA = LowpassCoefficient(layer.lowpass * std::pow(_sweep, static_cast<double>(i) / _last));
                y1 += lowA * (sample - y1);
                y2 += lowA * (y1 - y2);
                sample = y2;
            }
            if (layer.highpass > 0) {
                low += _highA * (sample - low);
                sample -= low;
            }
            _pass[start + i] += static_cast<float>(sample * layer.gain);
        }
        _lowA = lowA;
        _y1 = y1;
        _y2 = y2;
        _low = low;
        _filtered = end;
        return _filtered == _bufferSize;
    }

    const SoundDescription& _description;
    const SynthLayout& _layout;
    const std::uint32_t _seed;
    const std::size_t _wanted;
    Stage _stage = Stage::NextLayer;
    // The pass and a layer grow as the slices reach further (their room is taken at once, their
    // pages are zeroed a slice at a time), so no slice clears megabytes at once.
    const std::size_t _passSize;
    std::vector<float> _pass;

    // The layer being rendered.
    std::size_t _layer = 0;
    std::vector<float> _buffer;
    std::size_t _bufferSize = 0;
    std::size_t _layerSize = 0;  // samples the layer renders when not cut short (the sweep spans them)
    double _detuneRatio = 1;
    NoiseGenerator _noise{1};
    std::size_t _notesWanted = 0;
    std::size_t _note = 0;
    std::size_t _frequency = 0;

    // The voice being laid: one frequency of one note.
    bool _voiceOpen = false;
    std::size_t _first = 0;   // its first sample in the layer
    std::size_t _kept = 0;    // its samples inside the buffer
    std::size_t _reach = 0;   // its samples inside the layer (noise is drawn for all of them)
    std::size_t _sample = 0;  // the next of its samples
    double _voiceGain = 0;
    double _phase = 0;
    double _detunedPhase = 0;
    std::optional<EnvelopeRun> _envelope;

    // The filters' state.
    std::size_t _filtered = 0;
    double _lowA = 0, _sweep = 1, _last = 1, _y1 = 0, _y2 = 0;
    double _highA = 0, _low = 0;
};

SynthRender::SynthRender(std::string name, SoundDescription description)
    : _name(std::move(name)),
      _description(std::move(description)),
      _layout(SynthLayout::Of(_description)) {}

SynthRender::~SynthRender() = default;

std::size_t SynthRender::SampleCount() const { return _layout.size; }

// The samples there that no fade touches are rendered exactly as the whole render makes them,
// and the rest can only raise the peak, so a sound that is loud enough there is not silent. A
// sound that starts later needs the whole render.
bool SynthRender::SoundsEarly() const {
    const std::size_t faded = std::max(Samples(kEndFadeSeconds), _layout.cut ? Samples(kCutFadeSeconds) : 0);
    const std::size_t untouched = _layout.size > faded ? _layout.size - faded : 0;
    const std::size_t wanted = std::min(kEarlySamples, untouched);
    if (wanted == 0) return false;
    PassMix early(_name, _description, _layout, wanted);
    std::size_t work = std::numeric_limits<std::size_t>::max();
    early.Advance(work);
    const std::vector<float> pass = early.TakePass();
    const std::size_t total = std::min(_layout.mixedSize, wanted);
    for (std::size_t k = 0; k < total; ++k)
        if (std::fabs(LaidSample(pass, _layout.passLength, _description.repeat, total, k)) >= kSilentPeak) return true;
    return false;
}

// The passes mixed, cut (with a short fade) or padded to the clip's length, and faded at the end:
// the same multiplications in the same order as on a mix laid out whole.
double SynthRender::MixedSample(std::size_t k) const {
    double value = k < _layout.mixedSize ? LaidSample(_pass, _layout.passLength, _description.repeat, _layout.mixedSize, k) : 0.0;
    const std::size_t fromEnd = _layout.size - 1 - k;
    if (_layout.cut && fromEnd < _cutFade) value *= static_cast<double>(fromEnd) / static_cast<double>(_cutFade);
    if (fromEnd < _endFade) value *= static_cast<double>(fromEnd) / static_cast<double>(_endFade);
    return value;
}

bool SynthRender::Advance(std::size_t work) {
    work = std::max<std::size_t>(work, 1);
    while (true) {
        switch (_stage) {
            case Stage::Mix:
                // Made by the first slice: a clip left for first use costs no memory before.
                if (!_mix) _mix = std::make_unique<PassMix>(_name, _description, _layout, _layout.mixedSize);
                if (!_mix->Advance(work)) return false;
                _pass = _mix->TakePass();
                _mix.reset();
                _cutFade = std::min(_layout.size, Samples(kCutFadeSeconds));
                _endFade = std::min(_layout.size, Samples(kEndFadeSeconds));
                _next = 0;
                _stage = Stage::Peak;
                break;
            case Stage::Peak: {
                const std::size_t end = WalkEnd(_next, _layout.size, work);
                for (std::size_t k = _next; k < end; ++k) _peak = std::max(_peak, std::fabs(MixedSample(k)));
                _next = end;
                if (_next < _layout.size) return false;
                _next = 0;
                if (_peak < kSilentPeak) {
                    _pass = {};
                    _samples.assign(_layout.size, 0.0f);
                    _stage = Stage::Done;
                    break;
                }
                _samples.reserve(_layout.size);
                _scale = _description.peak / _peak;
                _stage = Stage::Scale;
                break;
            }
            case Stage::Scale: {
                const std::size_t end = WalkEnd(_next, _layout.size, work);
                for (std::size_t k = _next; k < end; ++k) _samples.push_back(static_cast<float>(MixedSample(k) * _scale));
                _next = end;
                if (_next < _layout.size) return false;
                _pass = {};
                _stage = Stage::Done;
                break;
            }
            case Stage::Done:
                _pass = {};
                return true;
        }
    }
}

bool SynthRender::IsSilent() const { return _stage == Stage::Done && _peak < kSilentPeak; }

std::vector<float> SynthRender::TakeSamples() { return std::move(_samples); }

}  // namespace sound
