#pragma once
// A clip of mono samples in -1..1 at SampleRate. Its name and length are known from the moment it
// is made; its samples may be left to a render that runs the first time they are asked for. Only
// a sound output that mixes asks (the window's device, when it has one), so a headless game, which
// only records what was played, never renders a sample, and the game starts without paying for
// sounds nobody hears. Main thread only: the render runs inside the call that first asks.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    using Render = std::function<std::vector<float>()>;

    AudioClip() = default;
    // A clip whose samples are there already.
    AudioClip(std::string name, std::vector<float> samples)
        : _name(std::move(name)), _sampleCount(samples.size()), _samples(std::move(samples)) {}
    // A clip of `sampleCount` samples that `render` makes on first use.
    AudioClip(std::string name, std::size_t sampleCount, Render render)
        : _name(std::move(name)), _sampleCount(sampleCount), _render(std::move(render)) {}

    const std::string& Name() const { return _name; }
    std::size_t SampleCount() const { return _sampleCount; }
    double Length() const { return static_cast<double>(_sampleCount) / SampleRate; }
    bool IsRendered() const { return !_render; }

    // The samples, rendered now if this is the first call. Exactly SampleCount() of them: the
    // length was promised to every source that timed a play by it.
    const std::vector<float>& Samples() const {
        if (_render) {
            _samples = std::exchange(_render, nullptr)();
            _samples.resize(_sampleCount, 0.0f);
        }
        return _samples;
    }

private:
    std::string _name;
    std::size_t _sampleCount = 0;
    mutable Render _render;
    mutable std::vector<float> _samples;
};

}  // namespace platform
