#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"

namespace {

using platform::AudioClip;

TEST(AudioClipTest, ALaterClipHasItsLengthAtOnceAndRendersOnceWhenItsSamplesAreFirstAsked) {
    int renders = 0;
    AudioClip clip("Tone", 4410, [&renders] {
        ++renders;
        return std::vector<float>(4410, 0.5f);
    });
    EXPECT_EQ(clip.Name(), "Tone");
    EXPECT_EQ(clip.SampleCount(), 4410u);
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
