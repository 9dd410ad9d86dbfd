// Sound synthesis from descriptions, and the game's sound list as the content ships it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentEntry.h"
#include "content/ContentJson.h"
#include "platform/Random.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundSynth.h"
#include "support/TestEngine.h"

using sound::SoundLibrary;
using sound::SynthError;
using json = content::Json;
using platform::AudioClip;

namespace {

// Held as a double so that seconds times rate stays fractional until a helper casts it to a sample
// index.
constexpr double kRate = AudioClip::SampleRate;

// Takes absolute values, so a negative swing counts as much as a positive one. An empty clip gives
// 0.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.Samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Sign changes per second over [from, to) seconds: twice the frequency of a clean tone.
double Crossings(const AudioClip& clip, double from, double to) {
    // Zero counts as positive here, so a silent stretch adds no crossings. The loop starts at a +
    // 1 because each step looks back one sample. The count is divided by the whole window even if
    // the clip ends inside it, so a window past the end reads too low.
    auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    int count = 0;
    for (std::size_t i = a + 1; i < b && i < clip.Samples().size(); ++i)
        if ((clip.Samples()[i - 1] < 0) != (clip.Samples()[i] < 0)) ++count;
    return count / (to - from);
}

// Mean square of the samples in the window. The divisor is the full window, so samples past the
// clip's end weigh as silence; the window must span at least one sample or the division is by
// zero.
double Energy(const AudioClip& clip, double from, double to) {
    auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    double sum = 0;
    for (std::size_t i = a; i < b && i < clip.Samples().size(); ++i) sum += clip.Samples()[i] * clip.Samples()[i];
    return sum / static_cast<double>(b - a);
}

// Reads `description` as the "synth" of a sound entry at the top of "sound.json".
sound::SoundDescription Parse(const json& description) {
    // Wrapping the description in an entry is what puts "synth." in front of the field paths that
    // the error tests expect.
    const json entry = {{"synth", description}};
    return sound::ParseSoundDescription(content::ContentEntry("sound.json", "", entry, {"synth"}, "a sound"), "synth");
}

// The name is more than a label: noise depends on it, so tests comparing noisy clips must pass the
// same name to both renders.
AudioClip Render(const json& description, const std::string& name = "test") {
    return sound::Synthesize(name, Parse(description));
}

// Exact float equality, and vectors of different length are unequal, so this also compares clip
// lengths.
bool SameSamples(const AudioClip& a, const AudioClip& b) { return a.Samples() == b.Samples(); }

// The loudest difference between two clips, counting missing samples as silence.
float Difference(const AudioClip& a, const AudioClip& b) {
    float most = 0;
    for (std::size_t i = 0; i < std::max(a.Samples().size(), b.Samples().size()); ++i) {
        float x = i < a.Samples().size() ? a.Samples()[i] : 0, y = i < b.Samples().size() ? b.Samples()[i] : 0;
        most = std::max(most, std::fabs(x - y));
    }
    return most;
}

// --- The shipped sound list ----------------------------------------------------------------------

class ShippedSoundsTest : public ::testing::Test {
protected:
    // One library serves the whole suite, so clips rendered by one test stay rendered for the
    // next. Tests that check for clips not yet made or rendered therefore build a library of their
    // own.
    static void SetUpTestSuite() { library = std::make_unique<SoundLibrary>(); }
    static void TearDownTestSuite() { library.reset(); }
    static inline std::unique_ptr<SoundLibrary> library;

    // Throws on an unknown name, so a missing effect fails the test with that name and there is no
    // null to check for.
    static const shell::Audio& EffectNamed(std::string_view name) {
        for (auto& e : library->Effects())
            if (e.Name() == name) return e;
        throw std::runtime_error("no effect " + std::string(name));
    }
};

TEST_F(ShippedSoundsTest, EveryEffectTheGameAsksForRendersAShortAudibleClip) {
    for (std::string_view name : SoundLibrary::RequiredEffects) {
        // Names come from the list the game requires, not from the loaded file, so an effect
        // dropped from the content fails here.
        const shell::Audio& effect = EffectNamed(name);
        ASSERT_TRUE(effect.Clip()) << name;
        const AudioClip& clip = *effect.Clip();
        EXPECT_EQ(clip.Name(), name);
        EXPECT_FALSE(clip.Samples().empty()) << name;
        EXPECT_GT(Peak(clip), 0.0f) << name;
        EXPECT_LE(Peak(clip), 1.0f) << name;
        EXPECT_TRUE(std::all_of(clip.Samples().begin(), clip.Samples().end(), [](float s) { return std::isfinite(s); }))
            << name;
        EXPECT_LE(clip.Length(), 3.0) << name;
        EXPECT_GT(effect.Volume(), 0.0f) << name;
        EXPECT_LE(effect.Volume(), 1.0f) << name;
    }
    // One exact length pins the content's timing: 30 ms, give or take 1 ms.
    EXPECT_NEAR(EffectNamed("Click").Clip()->Length(), 0.03, 0.001);
}

TEST_F(ShippedSoundsTest, EveryClipSoundsDifferentFromEveryOther) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (auto& e : library->Effects()) clips.push_back(e.Clip());
    for (auto& m : library->Music()) clips.push_back(m.Clip());
    // Starting j after i compares each pair once and never a clip with itself. Missing samples
    // count as silence, so a clip that merely extends another passes if its extra part exceeds
    // 0.1.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_GT(Difference(*clips[i], *clips[j]), 0.1f) << clips[i]->Name() << " vs " << clips[j]->Name();
}

TEST_F(ShippedSoundsTest, MusicTracksLastLongEnoughToCarryAScene) {
    ASSERT_GE(library->Music().size(), 2u);
    for (auto& track : library->Music()) {
        EXPECT_GE(track.Clip()->Length(), 15.0) << track.Name();
        EXPECT_LE(track.Clip()->Length(), 45.0) << track.Name();
        EXPECT_GT(Peak(*track.Clip()), 0.0f);
        EXPECT_LE(Peak(*track.Clip()), 1.0f);
        // Loading and rendering a track must not attach a source to it.
        EXPECT_EQ(track.AudioSource(), nullptr);
    }
}

TEST(ShippedMusicTest, TracksAreSynthesisedOnFirstUseWithTheSamplesOfAnEagerRender) {
    SoundLibrary library;
    // Two stages of laziness are in play. IsClipMade() tells whether the clip object exists, which
    // holds for effects right after loading but for tracks not until Clip() is called.
    // IsRendered(), checked in a later test, tells whether the clip's samples have been computed.
    for (auto& effect : library.Effects()) EXPECT_TRUE(effect.IsClipMade()) << effect.Name();
    for (auto& track : library.Music()) EXPECT_FALSE(track.IsClipMade()) << track.Name();

    std::ifstream in(std::filesystem::path(DECK_CONTENT_DIR) / SoundLibrary::FileName);
    json document = json::parse(in);
    const json& first = document["music"][0];
    const shell::Audio& track = library.Music()[0];
    // The file and the library are matched by position, so the names are compared first; otherwise
    // a change of order would show up as a puzzling sample mismatch.
    ASSERT_EQ(track.Name(), first["name"].get<std::string>());
    std::shared_ptr<const AudioClip> clip = track.Clip();
    EXPECT_TRUE(track.IsClipMade());
    // Compares pointers, not samples: the second call must hand back the same clip object.
    EXPECT_EQ(track.Clip(), clip);  // made once
    EXPECT_EQ(clip->Name(), track.Name());
    EXPECT_TRUE(SameSamples(*clip, sound::Synthesize(track.Name(), Parse(first["synth"]))));
    // Using the first track must leave the second one unmade.
    EXPECT_FALSE(library.Music()[1].IsClipMade());
}

TEST_F(ShippedSoundsTest, LoadingTheSameFileTwiceGivesTheSameSamples) {
    SoundLibrary again;
    ASSERT_EQ(again.Effects().size(), library->Effects().size());
    for (std::size_t i = 0; i < again.Effects().size(); ++i)
        EXPECT_TRUE(SameSamples(*again.Effects()[i].Clip(), *library->Effects()[i].Clip())) << again.Effects()[i].Name();
    for (std::size_t i = 0; i < again.Music().size(); ++i)
        EXPECT_TRUE(SameSamples(*again.Music()[i].Clip(), *library->Music()[i].Clip())) << again.Music()[i].Name();
}

TEST_F(ShippedSoundsTest, LoadingRendersNoSampleAndFirstUseRendersTheEagerSamples) {
    SoundLibrary fresh;
    // Clip() on a track makes the clip object, yet even then no samples may exist. Nothing in
    // these two loops may call Samples(), since that would render the clip.
    for (auto& effect : fresh.Effects()) EXPECT_FALSE(effect.Clip()->IsRendered()) << effect.Name();
    for (auto& track : fresh.Music()) EXPECT_FALSE(track.Clip()->IsRendered()) << track.Name();

    std::ifstream in(std::filesystem::path(DECK_CONTENT_DIR) / SoundLibrary::FileName);
    json document = json::parse(in);
    // The order inside matters. SampleCount() is compared before Samples() is touched, because
    // afterwards it would no longer show that the length was known ahead of the render.
    // IsRendered() comes last, when reading the samples must have set it.
    auto check = [](const shell::Audio& sound, const json& entry) {
        AudioClip eager = sound::Synthesize(sound.Name(), Parse(entry["synth"]));
        const AudioClip& lazy = *sound.Clip();
        // The length is promised before the render, and the render keeps the promise.
        EXPECT_EQ(lazy.SampleCount(), eager.SampleCount()) << sound.Name();
        EXPECT_EQ(lazy.Samples(), eager.Samples()) << sound.Name();
        EXPECT_TRUE(lazy.IsRendered()) << sound.Name();
    };
    for (std::size_t i = 0; i < fresh.Effects().size(); ++i) check(fresh.Effects()[i], document["effects"][i]);
    for (std::size_t i = 0; i < fresh.Music().size(); ++i) check(fresh.Music()[i], document["music"][i]);
}

// A clip left for first use is as long as the eager render and renders its samples exactly; a
// silent description is refused just the same, whether its silence shows at its start or not.
TEST(SoundSynthTest, AClipLeftForFirstUseKeepsTheEagerLengthSamplesAndRefusals) {
    const json tone = {{"wave", "sine"}, {"note", "A4"}, {"duration", 0.3}};
    json late = tone;
    late["start"] = 0.5;  // nothing sounds in its first moments
    json quietNoise = {{"wave", "noise"}, {"notes", "x:0.01 x:0.01 x:4 x:0.5@0.2"}, {"gain", 0.5}, {"highpass", 3000}};
    // In the case of ringing passes, a beat at tempo 120 lasts 0.5 s, so passes start at 0, 0.5,
    // 1.0 and 1.5 s. The long noise note covers 4 beats, or 2 s, and runs over the passes after
    // it; the length of 1.2 s then cuts inside the third pass, before the fourth begins. The
    // padded case goes the other way and stretches a 0.3 s tone to 1.5 s.
    struct Case {
        const char* what;
        json description;
        bool silent;
    } cases[] = {
        {"a plain tone", {{"layers", {tone}}}, false},
        {"a tone that starts late", {{"layers", {late}}}, false},
        {"noise notes overlapping at the start, then a long one", {{"tempo", 240}, {"layers", {quietNoise, tone}}}, false},
        {"passes ringing into each other, cut short",
         {{"tempo", 120}, {"loopBeats", 1}, {"repeat", 4}, {"length", 1.2}, {"layers", {tone, quietNoise}}}, false},
        {"padded past its sound", {{"length", 1.5}, {"layers", {tone}}}, false},
        {"shorter than its fades", {{"length", 0.001}, {"layers", {tone}}}, false},
        {"a sweep over a long layer", {{"layers", {{{"wave", "saw"}, {"note", "C3"}, {"duration", 2},
                                                    {"lowpass", 300}, {"lowpassTo", 4000}}}}}, false},
        {"only rests", {{"layers", {{{"wave", "sine"}, {"notes", "r:4"}}}}}, true},
        {"no gain", {{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1}, {"gain", 0}}}}}, true},
        {"silent at first, no gain later", {{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1},
                                                         {"start", 0.5}, {"gain", 0}}}}}, true},
    };
    for (const Case& c : cases) {
        const sound::SoundDescription description = Parse(c.description);
        if (c.silent) {
            // The refusal has to come from this call itself, not from the first use of the
            // samples, when the game would already be playing.
            EXPECT_THROW(sound::SynthesizeOnFirstUse("Case", description), SynthError) << c.what;
            continue;
        }
        AudioClip eager = sound::Synthesize("Case", description);
        AudioClip lazy = sound::SynthesizeOnFirstUse("Case", description);
        EXPECT_EQ(lazy.Name(), "Case") << c.what;
        EXPECT_EQ(lazy.SampleCount(), eager.SampleCount()) << c.what;
        EXPECT_EQ(lazy.Samples(), eager.Samples()) << c.what;
    }
}

// --- Synthesis -----------------------------------------------------------------------------------

TEST(SoundSynthTest, NoteNamesGiveEqualTemperedFrequencies) {
    // Each semitone is a factor of 2^(1/12) from A4 = 440 Hz. C4 lies nine semitones below, so 440
    // * 2^(-9/12) = 261.6256. The octave number belongs to the letter before the accidental is
    // applied: Cb5 is one semitone under C5, the same pitch as B4. A#3 and Bb3 likewise share one
    // frequency.
    struct Case {
        const char* note;
        double hz;
    } cases[] = {{"A4", 440}, {"C4", 261.6256}, {"A#3", 233.0819}, {"Bb3", 233.0819}, {"E6", 1318.510},
                 {"C-1", 8.1758}, {"B0", 30.8677}, {"Cb5", 493.8833}};
    for (auto& c : cases) EXPECT_NEAR(sound::NoteFrequency(c.note), c.hz, 1e-3) << c.note;
    // A name needs a capital letter from A to G and an octave, so a lowercase letter, a missing
    // octave and an extra digit are all refused.
    for (const char* bad : {"H4", "C", "c4", "C44", "4", "C#", ""})
        EXPECT_THROW(sound::NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(SoundSynthTest, ToneHasItsPitchAndItsGlide) {
    AudioClip steady = Render({{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1.0}}}}});
    // A 440 Hz sine changes sign 880 times a second. The window skips the first and last 0.1 s,
    // away from the tone's start and end. Over 0.8 s one crossing is worth 1.25 per second, so the
    // tolerance allows about three.
    EXPECT_NEAR(Crossings(steady, 0.1, 0.9), 880, 4);

    AudioClip glide = Render(
        {{"layers", {{{"wave", "triangle"}, {"frequency", 880}, {"slideTo", "A3"}, {"duration", 1.0}}}}});
    // The glide moves by equal ratios, not equal steps in Hz: from 880 to 220 in one second, the
    // frequency at time t is 880 * 0.25^t. The middle of the first window is t = 0.025, about 850
    // Hz or 1700 crossings a second. The last window mirrors it from the low end: 220 * 4^0.025 is
    // about 228 Hz, or 456 crossings. In a window of 0.05 s a single crossing counts as 20, hence
    // the wide tolerances.
    EXPECT_NEAR(Crossings(glide, 0.0, 0.05), 2 * 880 * std::pow(0.25, 0.025), 60);
    EXPECT_NEAR(Crossings(glide, 0.95, 1.0), 2 * 220 * std::pow(4.0, 0.025), 30);
}

TEST(SoundSynthTest, SequenceFollowsTempoBeatsAndRests) {
    // 120 beats a minute: half a second each. A4 for one beat, a rest of one, C5 for two.
    AudioClip clip = Render({{"tempo", 120},
                             {"layers",
                              {{{"wave", "sine"},
                                {"notes", "A4 r C5:2"},
                                {"envelope", {{"attack", 0.001}, {"decay", 0}, {"sustain", 1}, {"release", 0.01}}}}}}});
    // Four beats make 2 s, and the tolerance leaves room for the 0.01 s release after the last
    // note.
    EXPECT_NEAR(clip.Length(), 2.0, 0.02);
    EXPECT_NEAR(Crossings(clip, 0.05, 0.45), 880, 10);
    // A4 ends at 0.5 s and its release by 0.51 s, so a window from 0.55 s should hold nothing but
    // the rest.
    EXPECT_LT(Energy(clip, 0.55, 0.95), 1e-8);
    EXPECT_NEAR(Crossings(clip, 1.05, 1.95), 2 * sound::NoteFrequency("C5"), 10);
}

TEST(SoundSynthTest, ArpeggioWalksTheChordInItsPattern) {
    // At tempo 60 a beat is one second, so the chord lasts 2 s and an arpeggio step of 0.5 beats
    // gives four steps. Three notes over four steps show how a pattern wraps: "up" starts again at
    // C4, while "updown" turns back to E4 without playing G4 twice.
    struct Case {
        const char* pattern;
        std::vector<const char*> order;
    } cases[] = {{"up", {"C4", "E4", "G4", "C4"}}, {"down", {"G4", "E4", "C4", "G4"}}, {"updown", {"C4", "E4", "G4", "E4"}}};
    for (auto& c : cases) {
        AudioClip clip = Render({{"tempo", 60},
                                 {"layers",
                                  {{{"wave", "sine"},
                                    {"notes", "C4+E4+G4:2"},
                                    {"arpeggio", 0.5},
                                    {"pattern", c.pattern},
                                    {"envelope", {{"attack", 0.001}, {"decay", 0}, {"sustain", 1}, {"release", 0.001}}}}}}});
        for (std::size_t step = 0; step < c.order.size(); ++step) {
            // The window begins 0.05 s into the step and stops 0.05 s before its end, which keeps
            // the change of note out of the count. Step 2, for instance, is measured from 1.05 to
            // 1.45 s.
            double from = 0.5 * static_cast<double>(step);
            EXPECT_NEAR(Crossings(clip, from + 0.05, from + 0.45), 2 * sound::NoteFrequency(c.order[step]), 12)
                << c.pattern << " step " << step;
        }
    }
}

TEST(SoundSynthTest, RepeatedPassesJoinWithoutASeam) {
    json pass = {{"tempo", 120},
                 {"loopBeats", 2},
                 {"repeat", 3},
                 {"layers",
                  {{{"wave", "square"},
                    {"notes", "C4 E4:0.5"},
                    {"envelope", {{"attack", 0.01}, {"decay", 0.1}, {"sustain", 0.5}, {"release", 0.1}}}},
                   {{"wave", "noise"}, {"notes", "x:0.25 r:1.75"}, {"gain", 0.3}}}}};
    AudioClip clip = Render(pass);
    const std::size_t loop = static_cast<std::size_t>(kRate);  // two beats at 120
    // Three passes, the last one ringing out: 1.5 beats of notes and a release of 0.1 s.
    ASSERT_NEAR(static_cast<double>(clip.Samples().size()), 2 * loop + 0.85 * kRate, 2);
    // Each pass is quiet again by 0.85 s, before the next begins at 1 s, so no tail leaks over and
    // the second pass must equal the first. That covers the noise layer too, which has to repeat
    // the same samples.
    for (std::size_t k = 0; k < loop; ++k) ASSERT_FLOAT_EQ(clip.Samples()[loop + k], clip.Samples()[k]) << k;
    // The final 0.01 s is left out of the comparison, so the clip's very end may differ from the
    // first pass.
    for (std::size_t k = 0; 2 * loop + k < clip.Samples().size() - 0.01 * kRate; ++k)
        ASSERT_FLOAT_EQ(clip.Samples()[2 * loop + k], clip.Samples()[k]) << k;
    // Without this check a silent clip would satisfy every comparison above.
    EXPECT_GT(Energy(clip, 0.0, 0.5), 1e-3);
}

TEST(SoundSynthTest, SameDescriptionGivesTheSameSamplesAndNoiseDependsOnTheClip) {
    json noisy = {{"layers",
                   {{{"wave", "noise"}, {"duration", 0.2}, {"lowpass", 2000}},
                    {{"wave", "saw"}, {"note", "E3"}, {"duration", 0.2}, {"detune", 12}}}}};
    AudioClip first = Render(noisy, "Hit");
    AudioClip second = Render(noisy, "Hit");
    EXPECT_TRUE(SameSamples(first, second));
    // Same description, different name: the noise must change, so two effects sharing a recipe do
    // not sound identical.
    EXPECT_GT(Difference(first, Render(noisy, "OtherHit")), 0.01f);
}

TEST(SoundSynthTest, SynthesisLeavesTheGamesRandomDrawsAlone) {
    platform::Random::Seed(99);
    int expected = platform::Random::Range(0, 1000000);
    platform::Random::Seed(99);
    // The layer is noise because that is where random values are needed. Had the render drawn from
    // platform::Random, the next draw would no longer match the one taken right after seeding.
    Render({{"layers", {{{"wave", "noise"}, {"duration", 0.3}}}}});
    EXPECT_EQ(platform::Random::Range(0, 1000000), expected);
}

TEST(SoundSynthTest, PeakAndLengthShapeTheClip) {
    AudioClip quiet = Render({{"peak", 0.25}, {"layers", {{{"wave", "square"}, {"note", "A3"}, {"duration", 0.5}}}}});
    // A square wave would normally swing further than this; "peak" sets the loudest sample of the
    // finished clip.
    EXPECT_NEAR(Peak(quiet), 0.25f, 1e-6f);
    AudioClip cut = Render({{"length", 0.1}, {"layers", {{{"wave", "sine"}, {"note", "A3"}, {"duration", 0.5}}}}});
    // The 0.5 s tone is cut to 0.1 s here and padded to 2 s below. Both lengths may be off by one
    // sample from rounding.
    EXPECT_NEAR(cut.Length(), 0.1, 1.0 / kRate);
    EXPECT_LT(std::fabs(cut.Samples().back()), 1e-3f);  // faded, not chopped
    AudioClip padded = Render({{"length", 2.0}, {"layers", {{{"wave", "sine"}, {"note", "A3"}, {"duration", 0.5}}}}});
    EXPECT_NEAR(padded.Length(), 2.0, 1.0 / kRate);
}

TEST(SoundSynthTest, ADescriptionThatRendersOnlySilenceIsRefused) {
    // Two ways to be silent: no note at all, and a note multiplied by a gain of zero. This covers
    // the eager render; the test of clips left for first use covers the other path.
    EXPECT_THROW(Render({{"layers", {{{"wave", "sine"}, {"notes", "r:4"}}}}}), SynthError);
    EXPECT_THROW(Render({{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1}, {"gain", 0}}}}}), SynthError);
}

TEST(SoundSynthTest, BadDescriptionsNameTheField) {
    // The field is the path below "synth", with the layer's index where one applies. A missing
    // field is reported at the place it should have been, a misspelt one under its own spelling,
    // as with "atack". Several cases are valid values in the wrong company: "x" on a sine, an
    // arpeggio on a single tone, or "lowpassTo" with no "lowpass" to sweep from.
    struct Case {
        json description;
        std::string field;
    } cases[] = {
        {json::object(), "layers"},
        {{{"layers", json::array()}}, "layers"},
        {{{"tempo", 0}, {"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1}}}}}, "tempo"},
        {{{"layers", {{{"wave", "sin"}, {"note", "A4"}, {"duration", 1}}}}}, "layers[0].wave"},
        {{{"layers", {{{"note", "A4"}, {"duration", 1}}}}}, "layers[0].wave"},
        {{{"layers", {{{"wave", "sine"}, {"note", "H4"}, {"duration", 1}}}}}, "layers[0].note"},
        {{{"layers", {{{"wave", "sine"}, {"note", "A4"}}}}}, "layers[0].duration"},
        {{{"layers", {{{"wave", "sine"}, {"duration", 1}}}}}, "layers[0].note"},
        {{{"layers", {{{"wave", "square"}, {"note", "A4"}, {"duration", 1}, {"duty", 1}}}}}, "layers[0].duty"},
        {{{"layers",
           {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1}},
            {{"wave", "sine"}, {"note", "A4"}, {"duration", 1}, {"envelope", {{"atack", 0.1}}}}}}},
         "layers[1].envelope.atack"},
        {{{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1}, {"envelope", {{"sustain", 2}}}}}}},
         "layers[0].envelope.sustain"},
        {{{"layers", {{{"wave", "sine"}, {"notes", "A4 Q2"}}}}}, "layers[0].notes"},
        {{{"layers", {{{"wave", "sine"}, {"notes", "A4:0"}}}}}, "layers[0].notes"},
        {{{"layers", {{{"wave", "sine"}, {"notes", "x"}}}}}, "layers[0].notes"},
        {{{"layers", {{{"wave", "sine"}, {"notes", "A4"}, {"duration", 1}}}}}, "layers[0].notes"},
        {{{"layers", {{{"wave", "sine"}, {"notes", "A4"}, {"pattern", "zigzag"}}}}}, "layers[0].pattern"},
        {{{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1}, {"arpeggio", 0.5}}}}}, "layers[0].arpeggio"},
        {{{"layers", {{{"wave", "noise"}, {"duration", 1}, {"lowpassTo", 500}}}}}, "layers[0].lowpassTo"},
        {{{"peak", 1.5}, {"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 1}}}}}, "peak"},
    };
    for (auto& c : cases) {
        try {
            Parse(c.description);
            // Reached when Parse() returns, which would mean the bad description was accepted.
            // Exceptions of other types are not caught, so they fail the test as well.
            ADD_FAILURE() << "accepted " << c.description.dump();
        } catch (const content::ContentError& error) {
            EXPECT_EQ(error.File(), "sound.json");
            EXPECT_EQ(error.Field(), "synth." + c.field) << c.description.dump() << ": " << error.what();
        }
    }
}

// --- Loading a sounds file -----------------------------------------------------------------------

json TinySound() { return {{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 0.01}}}}}; }

// A valid document: every effect the game asks for and one track, each a tiny tone.
json ValidDocument() {
    // Effects are listed in the order of RequiredEffects. The tests below pick entries by index
    // and rely on this, for example that effect 0 is "Click" and the last is "Lose".
    json effects = json::array();
    for (std::string_view name : SoundLibrary::RequiredEffects)
        effects.push_back({{"name", std::string(name)}, {"volume", 0.5}, {"synth", TinySound()}});
    return {{"effects", effects}, {"music", {{{"name", "Song"}, {"volume", 0.3}, {"synth", TinySound()}}}}};
}

// Turns the outcome into text, so a test can compare the whole message; "loaded" stands for
// success and cannot be mistaken for an error, which starts with the file's name.
std::string LoadError(const json& document) {
    try {
        SoundLibrary library(document, "sounds.json");
    } catch (const content::ContentError& error) {
        return error.what();
    }
    return "loaded";
}

TEST(SoundLibraryTest, ReadsEveryFieldOfAnEntry) {
    json document = ValidDocument();
    // The replacement keeps the name "Click", since the load fails if a required effect is
    // missing. Every optional field gets a value other than its default, so a field that was
    // ignored would show.
    document["effects"][0] = {{"name", "Click"}, {"volume", 0.25}, {"pitch", 1.5}, {"startTime", 0.01},
                              {"loop", true},    {"randomPitch", true}, {"synth", TinySound()}};
    SoundLibrary library(document, "sounds.json");

    const shell::Audio& click = library.Effects()[0];
    EXPECT_EQ(click.Name(), "Click");
    EXPECT_FLOAT_EQ(click.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(click.Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(click.StartTime(), 0.01f);
    EXPECT_TRUE(click.IsLoop());
    EXPECT_TRUE(click.IsRandomPitch());
    EXPECT_EQ(click.Clip()->Name(), "Click");
    // The second effect keeps the plain entry from ValidDocument(), without the optional fields,
    // and so shows their defaults: pitch 1, no random pitch, no loop.
    const shell::Audio& pick = library.Effects()[1];
    EXPECT_FLOAT_EQ(pick.Pitch(), 1.0f);
    EXPECT_FALSE(pick.IsRandomPitch());
    EXPECT_FALSE(pick.IsLoop());
    ASSERT_EQ(library.Music().size(), 1u);
    EXPECT_FLOAT_EQ(library.Music()[0].Volume(), 0.3f);
}

TEST(SoundLibraryTest, BadContentStopsTheLoadWithOneLineNamingFileAndField) {
    // Each case makes one change to a valid document and expects the full message. Limits are
    // probed just past their edge where it helps, such as a startTime of 601 against 600. Renaming
    // effects[1] to "Click" also leaves a required name missing, yet the duplicate is what gets
    // reported. The zero gain shows that silence is refused during loading, although samples are
    // rendered later.
    struct Case {
        std::function<void(json&)> spoil;
        std::string message;
    } cases[] = {
        {[](json& d) { d["effects"][2]["synth"]["layers"][0]["wave"] = "sin"; },
         "sounds.json: effects[2].synth.layers[0].wave: unknown wave \"sin\" (sine, square, triangle, saw or noise)"},
        {[](json& d) { d["effects"][0]["volume"] = 2; }, "sounds.json: effects[0].volume: must be a number from 0 to 1"},
        {[](json& d) { d["effects"][4]["pitch"] = 0; },
         "sounds.json: effects[4].pitch: must be a number above 0 and at most 3"},
        {[](json& d) { d["music"][0]["startTime"] = 601; },
         "sounds.json: music[0].startTime: must be a number from 0 to 600"},
        {[](json& d) { d["effects"][0]["randomPitch"] = 1; }, "sounds.json: effects[0].randomPitch: must be true or false"},
        {[](json& d) { d["effects"][0]["volum"] = 1; },
         "sounds.json: effects[0].volum: unknown field of a sound (expected one of: name, volume, pitch, startTime, "
         "loop, randomPitch, synth)"},
        {[](json& d) { d["effects"][3].erase("synth"); }, "sounds.json: effects[3].synth: missing (a sound description)"},
        {[](json& d) { d["effects"][5]["synth"]["repeat"] = 2.5; },
         "sounds.json: effects[5].synth.repeat: must be a whole number from 1 to 100"},
        {[](json& d) { d["effects"][6]["synth"]["layers"][0]["envelope"] = {{"sustain", 2}}; },
         "sounds.json: effects[6].synth.layers[0].envelope.sustain: must be a number from 0 to 1"},
        {[](json& d) { d["effects"][7]["synth"]["layers"][0]["gain"] = 0; },
         "sounds.json: effects[7].synth.layers: the sound is silent"},
        {[](json& d) { d["effects"].erase(d["effects"].size() - 1); },
         "sounds.json: effects: the effect \"Lose\" is missing"},
        {[](json& d) { d["effects"][1]["name"] = "Click"; },
         "sounds.json: effects[1].name: \"Click\" is already the name of effects[0]"},
        {[](json& d) { d["music"] = json::array(); }, "sounds.json: music: must list at least one track"},
        {[](json& d) { d.erase("music"); }, "sounds.json: music: missing (a list)"},
        {[](json& d) { d["music"][0]["synth"]["layers"][0]["notes"] = "A4"; },
         "sounds.json: music[0].synth.layers[0].notes: a layer plays either notes or one tone (duration), not both"},
    };
    for (auto& c : cases) {
        // Built anew for every case, so one case's damage cannot carry over to the next.
        json document = ValidDocument();
        c.spoil(document);
        std::string message = LoadError(document);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    // The control: the untouched document loads, so the errors above come from the changes and not
    // from the base.
    EXPECT_EQ(LoadError(ValidDocument()), "loaded");
}

TEST(SoundLibraryTest, AMissingOrBrokenFileIsNamed) {
    testing_support::TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::string file = (folder / "sounds.json").string();
    try {
        SoundLibrary library(folder);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const content::ContentError& error) {
        EXPECT_EQ(std::string(error.what()), file + ": cannot be read");
    }
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the library opens it.
        std::ofstream(folder / "sounds.json") << "{\"effects\": [";
    }
    try {
        SoundLibrary library(folder);
        ADD_FAILURE() << "loaded a broken file";
    } catch (const content::ContentError& error) {
        EXPECT_EQ(error.File(), file);
        // Broken JSON has no field to blame, so the field stays empty and the position goes into
        // the problem text.
        EXPECT_EQ(error.Field(), "");
        // The text is 13 characters long, so column 14 is just past its end, where the parser ran
        // out of input. Searching backwards from position 0 tests for a prefix; what follows the
        // bracket is left open.
        EXPECT_EQ(error.Problem().rfind("line 1, column 14: not valid JSON (", 0), 0u) << error.what();
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
    }
    {
        // Both lists are empty, which would be an error as well, but the repeated key must be
        // reported first. Otherwise one of the two lists could be dropped without notice.
        std::ofstream(folder / "sounds.json") << R"({"effects": [], "music": [], "effects": []})";
    }
    try {
        SoundLibrary library(folder);
        ADD_FAILURE() << "loaded a file with a list written twice";
    } catch (const content::ContentError& error) {
        EXPECT_EQ(std::string(error.what()), file + ": effects: written twice");
    }
}

}  // namespace
