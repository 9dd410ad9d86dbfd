#pragma once
// A clip of mono samples in -1..1 at SampleRate. Its name and length are known from the moment it
// is made; its samples may be left to a render (ClipRender) that runs when they are first wanted.
// Only a sound output that mixes wants them (the window's device, when it has one), so a headless
// game, which only records what was played, never renders a sample, and the game starts without
// paying for sounds nobody hears. The output either asks for the samples at once (Samples: the
// rest of the render runs inside that call) or renders them a slice at a time from the frame loop
// (RenderSlice) and plays the clip once it is rendered. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ClipRender.h"

namespace platform {

class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    using Render = std::function<std::vector<float>()>;

    AudioClip() = default;
    // A clip whose samples are there already.
    AudioClip(std::string name, std::vector<float> samples)
        : _name(std::move(name)), _sampleCount(samples.size()), _samples(std::move(samples)) {}
    // A clip of `sampleCount` samples that `render` makes when they are first wanted.
    AudioClip(std::string name, std::size_t sampleCount, std::unique_ptr<ClipRender> render)
        : _name(std::move(name)), _sampleCount(sampleCount), _render(std::move(render)) {}
    // The same with a render done in one piece.
    AudioClip(std::string name, std::size_t sampleCount, Render render);

    const std::string& Name() const { return _name; }
    std::size_t SampleCount() const { return _sampleCount; }
    double Length() const { return static_cast<double>(_sampleCount) / SampleRate; }
    bool IsRendered() const { return !_render; }

    // Renders about `work` more samples' worth; true once the clip is rendered.
    bool RenderSlice(std::size_t work) const {
        if (_render && _render->Advance(work)) Finish();
        return IsRendered();
    }

    // The samples, the rest of the render done now if it is not yet. Exactly SampleCount() of
    // them: the length was promised to every source that timed a play by it.
    const std::vector<float>& Samples() const {
        while (!RenderSlice(static_cast<std::size_t>(-1))) {}
        return _samples;
    }

private:
    class WholeRender;

    void Finish() const {
        _samples = std::exchange(_render, nullptr)->TakeSamples();
        _samples.resize(_sampleCount, 0.0f);
    }

    std::string _name;
    std::size_t _sampleCount = 0;
    mutable std::unique_ptr<ClipRender> _render;
    mutable std::vector<float> _samples;
};

// A render that makes every sample in its first slice.
class AudioClip::WholeRender final : public ClipRender {
public:
    explicit WholeRender(AudioClip::Render render) : _render(std::move(render)) {}
    bool Advance(std::size_t) override {
        _samples = _render();
        return true;
    }
    std::vector<float> TakeSamples() override { return std::move(_samples); }

private:
    AudioClip::Render _render;
    std::vector<float> _samples;
};

inline AudioClip::AudioClip(std::string name, std::size_t sampleCount, Render render)
    : AudioClip(std::move(name), sampleCount, std::make_unique<WholeRender>(std::move(render))) {}

}  // namespace platform
