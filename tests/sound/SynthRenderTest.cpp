// A sound rendered a slice at a time gives exactly the samples of one render of the whole, however
// it is sliced: the shipped music tracks and descriptions that cross every place a slice can stop
// (inside a note, between a chord's notes, in a filter's sweep, in the noise drawn past a cut,
// between passes, at a cut's fade).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/ContentEntry.h"
#include "content/ContentJson.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundSynth.h"
#include "sound/SynthRender.h"

using sound::SynthRender;
using json = content::Json;

namespace {

sound::SoundDescription Parse(const json& description) {
    const json entry = {{"synth", description}};
    return sound::ParseSoundDescription(content::ContentEntry("sound.json", "", entry, {"synth"}, "a sound"), "synth");
}

// Renders in slices of `work`; counts the slices.
std::vector<float> RenderInSlices(const std::string& name, const sound::SoundDescription& description,
                                  std::size_t work, int* slices = nullptr) {
    SynthRender render(name, description);
    int count = 1;
    while (!render.Advance(work)) ++count;
    if (slices) *slices = count;
    EXPECT_FALSE(render.IsSilent()) << name;
    return render.TakeSamples();
}

TEST(SynthRender, AnySlicingOfADescriptionGivesTheSamplesOfTheWholeRender) {
    const json tone = {{"wave", "sine"}, {"note", "A4"}, {"duration", 0.05}};
    const json chords = {{"wave", "saw"}, {"notes", "C4+E4+G4:0.5 r:0.25 A3+C4:0.5"}, {"detune", 8},
                         {"lowpass", 600}, {"lowpassTo", 5000}, {"highpass", 80}, {"gain", 0.6}};
    const json arpeggio = {{"wave", "square"}, {"duty", 0.3}, {"notes", "C5+E5+G5:1"}, {"arpeggio", 0.125},
                           {"pattern", "updown"}, {"gate", 0.7}, {"start", 0.02}};
    const json noise = {{"wave", "noise"}, {"notes", "x:0.1 x:0.05@0.5 x:0.4"}, {"highpass", 2000},
                        {"envelope", {{"attack", 0.001}, {"decay", 0.05}, {"sustain", 0.2}, {"release", 0.2}}}};
    const json glide = {{"wave", "triangle"}, {"frequency", 900}, {"slideTo", "A2"}, {"duration", 0.2},
                        {"lowpass", 3000}};
    struct Case {
        const char* what;
        json description;
    } cases[] = {
        {"a plain tone", {{"layers", {tone}}}},
        {"chords swept through both filters", {{"tempo", 300}, {"layers", {chords}}}},
        {"an arpeggio that starts late over a glide", {{"tempo", 240}, {"layers", {arpeggio, glide}}}},
        {"overlapping noise notes", {{"tempo", 240}, {"layers", {noise, tone}}}},
        {"passes ringing into each other", {{"tempo", 480}, {"loopBeats", 1}, {"repeat", 5}, {"layers", {noise, chords}}}},
        {"passes cut short, noise drawn past the cut",
         {{"tempo", 480}, {"loopBeats", 1}, {"repeat", 4}, {"length", 0.3}, {"layers", {tone, noise}}}},
        {"padded past its sound", {{"length", 0.4}, {"layers", {glide}}}},
    };
    for (const Case& c : cases) {
        const sound::SoundDescription description = Parse(c.description);
        const std::vector<float> whole = sound::Synthesize("Case", description).Samples();
        ASSERT_FALSE(whole.empty()) << c.what;
        for (std::size_t work : {1, 7, 100, 4096}) {
            int slices = 0;
            EXPECT_EQ(RenderInSlices("Case", description, work, &slices), whole) << c.what << ", slices of " << work;
            EXPECT_GE(static_cast<std::size_t>(slices), whole.size() / work) << c.what << ": a slice did more than asked";
        }
    }
}

// The tracks as shipped, as the window's frame loop slices them and in an odd size.
TEST(SynthRender, TheShippedMusicRenderedInSlicesIsTheWholeRender) {
    std::ifstream in(std::filesystem::path(DECK_CONTENT_DIR) / sound::SoundLibrary::FileName);
    const json document = json::parse(in);
    ASSERT_FALSE(document["music"].empty());
    for (const json& track : document["music"]) {
        const std::string name = track["name"].get<std::string>();
        const sound::SoundDescription description = Parse(track["synth"]);
        const std::vector<float> whole = sound::Synthesize(name, description).Samples();
        int slices = 0;
        EXPECT_EQ(RenderInSlices(name, description, 4096, &slices), whole) << name;
        EXPECT_GT(slices, 100) << name << ": a track takes many slices";
        EXPECT_EQ(RenderInSlices(name, description, 999), whole) << name;
    }
}

// A track left for first use renders a slice at a time; its length is known before, and one
// slice leaves it unrendered.
TEST(SynthRender, ATrackLeftForFirstUseRendersInSlicesToItsPromisedLength) {
    sound::SoundLibrary library;
    const std::shared_ptr<const platform::AudioClip> clip = library.Music().front().Clip();
    ASSERT_FALSE(clip->IsRendered());
    const std::size_t promised = clip->SampleCount();
    EXPECT_FALSE(clip->RenderSlice(4096));
    EXPECT_FALSE(clip->IsRendered());
    while (!clip->RenderSlice(4096)) {}
    EXPECT_EQ(clip->Samples().size(), promised);
}

// A description whose render is silence says so once rendered, whatever the slicing.
TEST(SynthRender, SilenceIsFoundAtTheEndOfTheSlices) {
    const sound::SoundDescription description =
        Parse({{"layers", {{{"wave", "sine"}, {"note", "A4"}, {"duration", 0.1}, {"gain", 0}}}}});
    SynthRender render("Quiet", description);
    EXPECT_FALSE(render.SoundsEarly());
    while (!render.Advance(64)) EXPECT_FALSE(render.IsSilent());
    EXPECT_TRUE(render.IsSilent());
    const std::vector<float> samples = render.TakeSamples();
    EXPECT_EQ(samples.size(), render.SampleCount());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; }));
}

}  // namespace
