// The window build's services: the sound output keeps recording with or without a device, the
// rumble strengths of a pulse, and the link opener that hands accepted addresses to the system.
// The sound device is SDL's "dummy" one, so no sound card is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlLinks.h"

using namespace platform;
using namespace platform::sdl;

namespace {

// Chooses SDL's audio driver for the length of a test.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }
    ~AudioDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE); }
};

std::shared_ptr<const AudioClip> Clip(const char* name) {
    return std::make_shared<AudioClip>(name, std::vector<float>(4410, 0.2f));
}

void PlayAFew(AudioOutput& output) {
    int effects = output.CreateSource(), music = output.CreateSource();
    output.PlayOneShot(effects, Clip("Click"), 0.5f, 1.2f);
    output.Play(music, Clip("Theme"), 0.3f, 1, 0, true);
    output.SetVolume(music, 0.1f);
    output.Stop(music);
    output.ReleaseSource(music);
}

void ExpectRecorded(AudioOutput& output) {
    std::vector<PlayRecord> heard = output.TakeHeard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "Click");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(heard[0].pitch, 1.2f);
    EXPECT_FALSE(heard[0].music);
    EXPECT_EQ(heard[1].name, "Theme");
    EXPECT_TRUE(heard[1].music);
}

TEST(SdlAudioOutput, PlaysThroughADeviceAndRecordsWhatWasHeard) {
    AudioDriver driver("dummy");
    LogCapture log;
    {
        SdlAudioOutput output;
        EXPECT_FALSE(output.HasDevice()) << "the device opens with the first sound, not before";
        PlayAFew(output);
        if (!output.HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
        EXPECT_TRUE(log.Texts().empty());
        EXPECT_NE(output.DeviceDescription().find("dummy"), std::string::npos) << output.DeviceDescription();
        SDL_Delay(30);  // lets the sound thread mix a few buffers while voices play
        ExpectRecorded(output);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the output gives SDL's audio back";
}

// A clip of `slices` slices' work whose render counts its slices.
std::shared_ptr<const AudioClip> SlowClip(const char* name, int slices, int* done) {
    class Render final : public ClipRender {
    public:
        Render(int slices, int* done) : _left(slices), _done(done) {}
        bool Advance(std::size_t) override {
            ++*_done;
            return --_left == 0;
        }
        std::vector<float> TakeSamples() override { return std::vector<float>(4410, 0.2f); }

    private:
        int _left;
        int* _done;
    };
    return std::make_shared<AudioClip>(name, 4410, std::make_unique<Render>(slices, done));
}

// A play of a clip not rendered yet does not render it: the frame loop's spare time does, and the
// device opens once the clip is ready to mix; a stop before that leaves a clip unrendered. A
// one-shot renders its clip at once.
TEST(SdlAudioOutput, APlayWaitsForItsClipToBeRenderedInTheFrameLoopsSpareTime) {
    AudioDriver driver("dummy");
    SdlAudioOutput output;
    int music = output.CreateSource(), effects = output.CreateSource();
    int themeSlices = 0, stoppedSlices = 0, chimeSlices = 0;
    auto theme = SlowClip("Theme", 50, &themeSlices);
    output.Play(music, theme, 1, 1, 0, false);
    EXPECT_FALSE(theme->IsRendered());
    EXPECT_EQ(themeSlices, 0);
    output.RenderWaiting(0);  // no time to spare: one slice
    EXPECT_EQ(themeSlices, 1);
    EXPECT_FALSE(output.HasDevice()) << "nothing to mix yet";
    output.RenderWaiting(10);
    EXPECT_TRUE(theme->IsRendered());
    EXPECT_EQ(themeSlices, 50);
    if (!output.HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";

    auto stopped = SlowClip("Stopped", 5, &stoppedSlices);
    output.Play(music, stopped, 1, 1, 0, false);
    output.Stop(music);
    output.RenderWaiting(10);
    EXPECT_EQ(stoppedSlices, 0);

    auto chime = SlowClip("Chime", 5, &chimeSlices);
    output.PlayOneShot(effects, chime, 1, 1);
    EXPECT_TRUE(chime->IsRendered());
    EXPECT_EQ(output.TakeHeard().size(), 3u);
}

TEST(SdlAudioOutput, WithoutADeviceSaysSoOnceAndGoesOnRecording) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    {
        SdlAudioOutput output;
        EXPECT_FALSE(output.HasDevice());
        EXPECT_TRUE(output.DeviceDescription().empty());
        PlayAFew(output);
        ExpectRecorded(output);
        // Once no device opened, a clip that is not rendered yet is left so.
        int slices = 0;
        auto theme = SlowClip("Theme", 3, &slices);
        output.Play(output.CreateSource(), theme, 1, 1, 0, false);
        output.RenderWaiting(10);
        EXPECT_EQ(slices, 0);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("No sound device, so the game plays silent (")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Lines()[0].text.ends_with(")")) << log.Lines()[0].text;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// On a machine without a sound card, ALSA's own complaints (a dozen lines) stay off standard
// error: the game's one line says it all.
TEST(SdlAudioOutput, ALookThatFindsNoDeviceWritesNothingToStandardError) {
    AudioDriver driver("alsa");
    LogCapture log;
    ::testing::internal::CaptureStderr();
    bool found = false;
    {
        SdlAudioOutput output;
        PlayAFew(output);
        found = output.HasDevice();
    }
    const std::string written = ::testing::internal::GetCapturedStderr();
    if (found) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(written, "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("No sound device, so the game plays silent (")) << log.Lines()[0].text;
}

struct RumbleCase {
    float amplitude, frequency, duration;
    RumbleStrength strength;
};

TEST(SdlHaptics, APulseSharesItsAmplitudeBetweenTheMotorsByFrequency) {
    const RumbleCase cases[] = {
        {1, 0, 0.5f, {65535, 0, 500}},      // low motor alone
        {1, 1, 0.5f, {0, 65535, 500}},      // high motor alone
        {1, 0.5f, 0.5f, {65535, 65535, 500}},
        {0.2f, 0.66f, 0.05f, {8913, 13107, 50}},  // VibrateTic
        {0.25f, 0.66f, 0.2f, {11141, 16384, 200}},  // VibrateHard
        {2, -1, 0.1f, {65535, 0, 100}},     // held to 0..1
        {0.5f, 0.25f, 0.0004f, {32768, 16384, 1}},  // a pulse shorter than 1 ms still runs 1 ms
        {0.5f, 0.5f, 0, {32768, 32768, 0}},
    };
    for (const RumbleCase& c : cases) {
        RumbleStrength got = RumbleFor(c.amplitude, c.frequency, c.duration);
        EXPECT_EQ(got.low, c.strength.low) << c.amplitude << " " << c.frequency;
        EXPECT_EQ(got.high, c.strength.high) << c.amplitude << " " << c.frequency;
        EXPECT_EQ(got.milliseconds, c.strength.milliseconds) << c.duration;
    }
}

TEST(SdlHaptics, RecordsPulsesAndGivesTheControllersBack) {
    {
        SdlHaptics haptics;
        haptics.Vibrate(0.2f, 0.66f, 0.05f);
        haptics.SetEnabled(false);
        haptics.Vibrate(0.25f, 0.66f, 0.2f);
        std::vector<HapticPulse> felt = haptics.TakeFelt();
        ASSERT_EQ(felt.size(), 1u);
        EXPECT_FLOAT_EQ(felt[0].duration, 0.05f);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

// Starting the controllers scans the system's devices: not before the game first vibrates, and
// not while haptics are off.
TEST(SdlHaptics, StartsTheControllersWithTheFirstPulse) {
    {
        SdlHaptics haptics;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
        haptics.SetEnabled(false);
        haptics.Vibrate(0.2f, 0.66f, 0.05f);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
        haptics.SetEnabled(true);
        haptics.Vibrate(0.2f, 0.66f, 0.05f);
        EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

std::vector<std::string>* launched = nullptr;
int RecordLaunch(const char* url) {
    launched->push_back(url);
    return 0;
}
int FailLaunch(const char*) { return SDL_SetError("no browser"); }

TEST(SdlLinks, OnlyAcceptedAddressesReachTheSystem) {
    std::vector<std::string> calls;
    launched = &calls;
    SdlLinks links(&RecordLaunch);
    LogCapture log;
    EXPECT_TRUE(links.Open("https://example.com/privacy"));
    EXPECT_FALSE(links.Open("file:///etc/passwd"));
    EXPECT_FALSE(links.Open("javascript:alert(1)"));
    EXPECT_TRUE(links.Open("http://example.com"));
    EXPECT_EQ(calls, (std::vector<std::string>{"https://example.com/privacy", "http://example.com"}));
    EXPECT_EQ(links.TakeOpened(), calls);
    EXPECT_EQ(log.Errors().size(), 2u);
    launched = nullptr;
}

TEST(SdlLinks, AHandlerThatFailsWritesOneErrorLine) {
    SdlLinks links(&FailLaunch);
    LogCapture log;
    EXPECT_TRUE(links.Open("https://example.com"));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Could not open 'https://example.com': no browser"}));
}

}  // namespace
