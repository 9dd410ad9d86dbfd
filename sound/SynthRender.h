#pragma once
// The render of a sound description (sound/SoundSynth.h) into a clip's samples, done a slice at a
// time. Each layer's notes are laid into the layer, the layer is filtered and added to one pass,
// the passes are laid one after the other, and the mix is scaled to its peak: the scale needs the
// whole mix, so no sample is final before the last slice. The mix is never stored: its samples
// are summed from the one pass as the peak and the scale walk over them, so a render holds one
// pass (a third of a three-pass track) beside its clip, not the whole mix. A layer and the pass
// keep their samples as floats, as the clip does; notes, filters and the passes' sums are worked
// out in doubles. What a slice leaves off (a note half laid, a filter's state, where the walk has
// got to) is kept, and the next slice goes on from there with the same arithmetic in the same
// order: any slicing gives exactly the samples of one render of the whole, which is one call
// with unlimited work.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ClipRender.h"
#include "sound/SoundSynth.h"

namespace sound {

// Where a description's layers and passes fall, in samples: what the render lays out, and the
// length a clip promises before it is rendered.
struct SynthLayout {
    std::vector<std::size_t> layerStarts;  // in a pass
    std::size_t passSize = 0;              // one pass, every layer's tail included
    std::size_t passLength = 0;            // from one pass's start to the next one's
    std::size_t mixedSize = 0;             // all the passes
    std::size_t size = 0;                  // the clip: the passes cut or padded to the description's length
    bool cut = false;

    static SynthLayout Of(const SoundDescription& description);
};

class SynthRender final : public platform::ClipRender {
public:
    SynthRender(std::string name, SoundDescription description);
    ~SynthRender() override;
    SynthRender(const SynthRender&) = delete;
    SynthRender& operator=(const SynthRender&) = delete;

    // How many samples the clip has, known before anything is rendered.
    std::size_t SampleCount() const;
    // Whether the sound is heard within its first moments (about 23 ms): a small render of its
    // start, which tells that the whole is not silent without rendering it.
    bool SoundsEarly() const;

    // Renders about `work` more samples' worth (one sample of one voice, filter or pass each).
    bool Advance(std::size_t work) override;
    // Once rendered: whether the whole render is silence (its loudest sample below 1e-9).
    bool IsSilent() const;
    // The samples, scaled so that the loudest has the description's peak; all zero when silent.
    std::vector<float> TakeSamples() override;

private:
    class PassMix;

    // Sample `k` of the clip before its scale: the passes laid from the one pass, cut or padded, faded.
    double MixedSample(std::size_t k) const;

    // Declared before the mix, which reads them.
    std::string _name;
    SoundDescription _description;
    SynthLayout _layout;
    std::unique_ptr<PassMix> _mix;  // made by the first slice, gone after the mix

    enum class Stage { Mix, Peak, Scale, Done };
    Stage _stage = Stage::Mix;
    std::vector<float> _pass;  // one pass of every layer, from the mix until the scale is done
    std::size_t _cutFade = 0, _endFade = 0;  // samples
    std::vector<float> _samples;
    std::size_t _next = 0;  // the next sample of the peak's or the scale's walk
    double _peak = 0;
    double _scale = 0;
};

}  // namespace sound
