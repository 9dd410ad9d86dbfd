/*
 * Pins down how a clip puts off making its samples. The render goes in at construction, as an
 * object that works in slices or as a plain function, and runs only when slices or samples are
 * asked for. Each render counts its runs in a variable of the test, so the tests can tell how
 * often the work was done. Name, length and sample count are known beforehand, and the finished
 * samples must fit that count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"

namespace {

using platform::AudioClip;

// A render of `count` samples (0.001 times their index) that makes at most `work` of them a slice.
class CountingRender final : public platform::ClipRender {
public:
    CountingRender(std::size_t count, int* slices) : _count(count), _slices(slices) {}
    // A `work` of 0 counts as 1, so a call on an unfinished render always gets further. With 10
    // samples and slices of 4 the buffer grows to 4, 8 and 10, and the third call returns true.
    bool Advance(std::size_t work) override {
        ++*_slices;
        for (std::size_t i = 0; i < std::max<std::size_t>(work, 1) && _samples.size() < _count; ++i)
            _samples.push_back(0.001f * static_cast<float>(_samples.size()));
        return _samples.size() == _count;
    }
    // Moves the buffer out, so ask only once Advance has returned true.
    std::vector<float> TakeSamples() override { return std::move(_samples); }

private:
    std::size_t _count;
    // Belongs to the test, since the clip takes over the render itself.
    int* _slices;
    std::vector<float> _samples;
};

std::vector<float> Ramp(std::size_t count) {
    std::vector<float> samples;
    // The same expression as in Advance, so the floats can be compared exactly.
    for (std::size_t i = 0; i < count; ++i) samples.push_back(0.001f * static_cast<float>(i));
    return samples;
}

// Slices render the clip bit by bit; it reads as rendered only after the last, and Samples()
// finishes what is left in one go.
TEST(AudioClipTest, ARenderInSlicesIsDoneAfterItsLastSliceOrWhenTheSamplesAreAsked) {
    int slices = 0;
    AudioClip clip("Theme", 10, std::make_unique<CountingRender>(10, &slices));
    EXPECT_FALSE(clip.RenderSlice(4));
    EXPECT_FALSE(clip.RenderSlice(4));
    EXPECT_FALSE(clip.IsRendered());
    EXPECT_TRUE(clip.RenderSlice(4));
    EXPECT_TRUE(clip.IsRendered());
    EXPECT_EQ(slices, 3);
    EXPECT_EQ(clip.Samples(), Ramp(10));
    EXPECT_TRUE(clip.RenderSlice(4));  // nothing left to do
    EXPECT_EQ(slices, 3);

    int more = 0;
    AudioClip started("Theme", 10, std::make_unique<CountingRender>(10, &more));
    started.RenderSlice(3);
    // The slice of 3 leaves seven samples, which must come from one more Advance: two calls in
    // all.
    EXPECT_EQ(started.Samples(), Ramp(10));
    EXPECT_EQ(more, 2);
}

TEST(AudioClipTest, ALaterClipHasItsLengthAtOnceAndRendersOnceWhenItsSamplesAreFirstAsked) {
    int renders = 0;
    AudioClip clip("Tone", 4410, [&renders] {
        ++renders;
        return std::vector<float>(4410, 0.5f);
    });
    EXPECT_EQ(clip.Name(), "Tone");
    EXPECT_EQ(clip.SampleCount(), 4410u);
    // 4410 samples in 0.1 s means 44,100 samples a second.
    EXPECT_DOUBLE_EQ(clip.Length(), 0.1);
    EXPECT_FALSE(clip.IsRendered());
    EXPECT_EQ(renders, 0);

    EXPECT_EQ(clip.Samples(), std::vector<float>(4410, 0.5f));
    EXPECT_EQ(clip.Samples().size(), 4410u);
    EXPECT_TRUE(clip.IsRendered());
    EXPECT_EQ(renders, 1);
}

TEST(AudioClipTest, TheRenderedSamplesKeepThePromisedLength) {
    AudioClip shorter("Short", 4, [] { return std::vector<float>{0.1f, 0.2f}; });
    // Two samples short of the promised four, so the rest is filled with zeros; the longer render
    // below is cut instead.
    EXPECT_EQ(shorter.Samples(), (std::vector<float>{0.1f, 0.2f, 0, 0}));
    AudioClip longer("Long", 1, [] { return std::vector<float>{0.1f, 0.2f}; });
    EXPECT_EQ(longer.Samples(), (std::vector<float>{0.1f}));
}

// The headless output records what was played and never asks for samples.
TEST(AudioClipTest, TheRecordingOutputPlaysWithoutRendering) {
    auto clip = std::make_shared<const AudioClip>("Theme", 44100, [] { return std::vector<float>(44100, 0.1f); });
    platform::AudioOutput output;
    int source = output.CreateSource();
    output.PlayOneShot(source, clip, 1, 1);
    output.Play(source, clip, 0.5f, 1, 0, true);
    EXPECT_FALSE(clip->IsRendered());
    EXPECT_EQ(output.TakeHeard().size(), 2u);
}

}  // namespace
