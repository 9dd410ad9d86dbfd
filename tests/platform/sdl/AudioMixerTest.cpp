// The sound device's mixer, fed by hand and read sample by sample: voices of a source, pitch and
// interpolation, loops and start positions, the output rate, the channels and the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/sdl/AudioMixer.h"

using platform::AudioClip;
using platform::sdl::AudioMixer;

namespace {

// Plays made-up clips through a mixer and compares the written buffer with sums worked out by
// hand. Constant clips show which voices are sounding, since their levels simply add up, while
// ramp clips show where in the clip a voice is reading. Mix pulls a number of frames and moves the
// voices on, so consecutive calls in a test continue the same sound. Most cases keep their sum low
// enough to come out unchanged, and the last two push it past the ceiling to exercise the gain.
std::shared_ptr<const AudioClip> Constant(float value, std::size_t length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->samples.assign(length, value);
    return clip;
}

// 0, 0.01, 0.02 ...: the sample value tells where in the clip a voice reads.
std::shared_ptr<const AudioClip> Ramp(std::size_t length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    for (std::size_t i = 0; i < length; ++i) clip->samples.push_back(0.01f * static_cast<float>(i));
    return clip;
}

std::vector<float> Mix(AudioMixer& mixer, int frames) {
    // The buffer holds one value per channel and frame and starts at -9, a level no test expects,
    // so a sample the mixer fails to write stands out.
    std::vector<float> out(static_cast<std::size_t>(frames) * mixer.Channels(), -9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    // The tolerance covers float rounding only; a gain even slightly below 1 would fail here.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "sample " << i;
}

TEST(AudioMixer, OneShotsOfASourceOverlapAndEndOnTheirOwn) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    mixer.PlayOneShot(1, Constant(0.25f, 4), 1, 1);
    mixer.PlayOneShot(1, Constant(0.25f, 2), 1, 1);
    // The last sample of a clip fades towards silence between samples; at pitch 1 it is read whole.
    ExpectSamples(Mix(mixer, 6), {0.5f, 0.5f, 0.25f, 0.25f, 0, 0});
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, PlayReplacesTheSourcesClipWhileItsOneShotsRingOn) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    mixer.PlayOneShot(1, Constant(0.1f, 100), 1, 1);
    mixer.Play(1, Constant(0.2f, 100), 1, 1, 0, false);
    mixer.Play(1, Constant(0.4f, 100), 1, 1, 0, false);
    // The 0.2 clip is gone, so four calls leave three voices: 0.1 + 0.4 + 0.05 = 0.55.
    mixer.Play(2, Constant(0.05f, 100), 1, 1, 0, false);  // another source keeps its clip
    EXPECT_EQ(mixer.VoiceCount(), 3u);
    ExpectSamples(Mix(mixer, 1), {0.55f});
}

TEST(AudioMixer, StopSilencesEveryVoiceOfThatSourceOnly) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    mixer.PlayOneShot(1, Constant(0.1f, 100), 1, 1);
    mixer.Play(1, Constant(0.2f, 100), 1, 1, 0, true);
    mixer.PlayOneShot(2, Constant(0.05f, 100), 1, 1);
    mixer.Stop(1);
    ExpectSamples(Mix(mixer, 1), {0.05f});
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST(AudioMixer, SetVolumeChangesTheSourcesRunningVoices) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    mixer.PlayOneShot(1, Constant(0.2f, 100), 1, 1);
    mixer.Play(1, Constant(0.2f, 100), 0.5f, 1, 0, false);
    mixer.PlayOneShot(2, Constant(0.1f, 100), 1, 1);
    // 0.2 at full volume, 0.2 at half volume and the other source's 0.1 make 0.4.
    ExpectSamples(Mix(mixer, 1), {0.4f});
    // The new volume replaces the old one on both voices of source 1 and is not multiplied into
    // it: 0.05 + 0.05 + 0.1 = 0.2. Scaling the earlier 0.5 would give 0.175.
    mixer.SetVolume(1, 0.25f);
    ExpectSamples(Mix(mixer, 1), {0.2f});
}

struct PitchCase {
    const char* title;
    float pitch;
    int outputRate;
    std::vector<float> samples;  // of Ramp(4) or Ramp(10)
    std::size_t rampLength;
};

// GoogleTest finds this overload by argument lookup and prints the title instead of the raw bytes
// of the struct.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.title; }

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, ReadsTheClipAtPitchTimesRateBetweenSamples) {
    const PitchCase& c = GetParam();
    AudioMixer mixer(c.outputRate, 1);
    mixer.PlayOneShot(1, Ramp(c.rampLength), 1, c.pitch);
    // Exactly as many frames are mixed as the case lists, and each list ends in a zero, so the
    // voice must be gone by the count below.
    ExpectSamples(Mix(mixer, static_cast<int>(c.samples.size())), c.samples);
    EXPECT_EQ(mixer.VoiceCount(), 0u) << c.title;
}

// The step through the clip is the size of the pitch times 44100 over the output rate, so pitch 1
// at 22050 moves two samples a frame. At pitch 0.5, Ramp(4) is read at 0, 0.5, 1 and so on;
// position 3.5 lies halfway between 0.03 and silence and gives 0.015. The tests are named by index
// because the titles hold spaces and punctuation that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Pitches, MixerPitch,
    ::testing::Values(
        PitchCase{"natural", 1, 44100, {0, 0.01f, 0.02f, 0.03f, 0, 0}, 4},
        PitchCase{"octave up: every other sample, half as long", 2, 44100, {0, 0.02f, 0.04f, 0.06f, 0.08f, 0}, 10},
        PitchCase{"a negative pitch plays as fast", -2, 44100, {0, 0.02f, 0.04f, 0.06f, 0.08f, 0}, 10},
        PitchCase{"octave down: halfway samples interpolated",
                  0.5f,
                  44100,
                  {0, 0.005f, 0.01f, 0.015f, 0.02f, 0.025f, 0.03f, 0.015f, 0},
                  4},
        PitchCase{"an output at half the clip rate steps two samples", 1, 22050, {0, 0.02f, 0.04f, 0.06f, 0.08f, 0},
                  10}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

TEST(AudioMixer, PitchZeroStandsStillSilentlyUntilStopped) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    // The clip is 0.5 throughout, so silence shows that a standing voice is muted and does not
    // hold its current sample. It never reaches its end either, and stays counted until Stop.
    mixer.PlayOneShot(1, Constant(0.5f, 10), 1, 0);
    ExpectSamples(Mix(mixer, 20), std::vector<float>(20, 0.0f));
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    mixer.Stop(1);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, PlayStartsAtItsStartTimeAndLoopsRoundTheClip) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    // The start is given in seconds; two sample lengths begin at index 2, and the loop goes from
    // index 3 straight back to 0.
    mixer.Play(1, Ramp(4), 1, 1, 2.0 / AudioClip::SampleRate, true);
    ExpectSamples(Mix(mixer, 6), {0.02f, 0.03f, 0, 0.01f, 0.02f, 0.03f});
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST(AudioMixer, PlayFromBeyondTheEndPlaysNothingUnlessItLoops) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    mixer.Play(1, Ramp(4), 1, 1, 9.0 / AudioClip::SampleRate, false);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // Position 9 wraps round the four samples to index 1, so the first value is 0.01.
    mixer.Play(2, Ramp(4), 1, 1, 9.0 / AudioClip::SampleRate, true);
    ExpectSamples(Mix(mixer, 2), {0.01f, 0.02f});
}

TEST(AudioMixer, EveryChannelOfAFrameCarriesTheSameSample) {
    AudioMixer mixer(AudioClip::SampleRate, 2);
    mixer.PlayOneShot(1, Ramp(10), 1, 1);
    ExpectSamples(Mix(mixer, 4), {0, 0, 0.01f, 0.01f, 0.02f, 0.02f, 0.03f, 0.03f});
}

TEST(AudioMixer, SilenceIsWrittenWhenNothingPlays) {
    // No voice exists, yet all six values must be overwritten with zero.
    AudioMixer mixer(48000, 2);
    ExpectSamples(Mix(mixer, 3), std::vector<float>(6, 0.0f));
}

TEST(AudioMixer, MissingAndEmptyClipsAddNoVoice) {
    AudioMixer mixer;
    mixer.PlayOneShot(1, nullptr, 1, 1);
    mixer.PlayOneShot(1, Constant(0.5f, 0), 1, 1);
    // The loop flag makes no difference when there is no clip to loop.
    mixer.Play(1, nullptr, 1, 1, 0, true);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, TheOldestOneShotsMakeRoomForNewVoices) {
    AudioMixer mixer(AudioClip::SampleRate, 1);
    // Each group has its own level, so the mixed sum tells which voices survived: 0.5 for the
    // music, 0.01 for each early one-shot and 0.001 for each late one.
    mixer.Play(99, Constant(0.5f, 1000), 1, 1, 0, true);
    for (int i = 0; i < 10; ++i) mixer.PlayOneShot(1, Constant(0.01f, 1000), 1, 1);
    for (int i = 0; i < 60; ++i) mixer.PlayOneShot(2, Constant(0.001f, 1000), 1, 1);
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MaxVoices);
    // 71 asked for: the 7 oldest one-shots went, the music stayed.
    ExpectSamples(Mix(mixer, 1), {0.5f + 3 * 0.01f + 60 * 0.001f});
}

TEST(AudioMixer, APileOfLoudEffectsIsTurnedDownToTheCeilingWithoutBending) {
    AudioMixer mixer(AudioClip::SampleRate, 2);
    // Twenty voices at 0.9 add up to 18, hence the expected gain of the ceiling divided by 18. It
    // must apply from the first frame, as all the samples are compared with the ceiling.
    for (int i = 0; i < 20; ++i) mixer.PlayOneShot(i, Constant(0.9f, 100), 1, 1);
    for (float sample : Mix(mixer, 10)) EXPECT_NEAR(sample, AudioMixer::Ceiling, 1e-3);
    EXPECT_NEAR(mixer.Gain(), AudioMixer::Ceiling / 18, 1e-3);
}

// Two loud effects at one instant (the loss plays "Lose" and "Death" together): the sum would
// pass full scale; the output follows its shape, turned down, and never passes the ceiling. Once
// they end the gain comes back, and a quiet sound plays at its own level again.
TEST(AudioMixer, LoudMomentsNeverClipAndTheGainComesBack) {
    auto wave = std::make_shared<AudioClip>();
    wave->name = "wave";
    for (int i = 0; i < 4000; ++i) wave->samples.push_back(0.7f * std::sin(0.05f * static_cast<float>(i)));
    AudioMixer mixer(AudioClip::SampleRate, 1);
    mixer.PlayOneShot(1, wave, 1, 1);
    // Both voices run in step, so their peaks meet: 0.7 + 0.8 * 0.7 = 1.26.
    mixer.PlayOneShot(2, wave, 0.8f, 1);
    float peak = 0;
    for (float sample : Mix(mixer, 4000)) peak = std::max(peak, std::fabs(sample));
    // No tolerance here: the ceiling is a hard limit for each sample.
    EXPECT_LE(peak, AudioMixer::Ceiling);
    EXPECT_GT(peak, 0.8f * AudioMixer::Ceiling) << "turned down just enough, not muted";

    // The samples are thrown away; the call only moves the mixer's time on so that the gain can
    // recover.
    Mix(mixer, 2 * AudioClip::SampleRate);  // two seconds of silence: eight times the release
    EXPECT_NEAR(mixer.Gain(), 1, 1e-3);
    mixer.PlayOneShot(3, Constant(0.3f, 10), 1, 1);
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.3f, 1e-3);
}

}  // namespace
