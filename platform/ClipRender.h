#pragma once
// The render of a clip's samples, done a slice at a time: a long music track can be rendered over
// several frames instead of inside the one that first plays it, and the slices together make the
// same samples as one render of the whole. Main thread only, like the clip that owns it.
#include <cstddef>
#include <vector>

namespace platform {

class ClipRender {
public:
    virtual ~ClipRender() = default;

    // Renders about `work` more samples' worth (at least a little, whatever `work` is); true
    // once every sample is there.
    virtual bool Advance(std::size_t work) = 0;
    // The samples, once Advance has said they are all there. Called once; does not throw (a render
    // that fails gives what it has, silence where it has nothing).
    virtual std::vector<float> TakeSamples() = 0;
};

}  // namespace platform
