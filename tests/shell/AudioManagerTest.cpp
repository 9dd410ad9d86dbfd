// The audio manager: effects by name, the music draw, the switches, the single instance across
// scenes, and the audio source timing the music relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Random.h"
#include "shell/Audio.h"
#include "shell/AudioManager.h"
#include "shell/PlayEffect.h"
#include "support/TestEngine.h"

using platform::AudioClip;
using platform::AudioSource;
using platform::PlayRecord;
using shell::Audio;
using shell::AudioManager;
using testing_support::TestEngine;

namespace {

// Checks the audio manager through the engine's record of started plays, where each entry carries
// the clip's name, volume, pitch and whether it is music. Taking that record also empties it, so
// tests take it once before the step they examine and again after it. The fixture's Start builds a
// scene whose manager has the given effects and tracks, and clips made here are told apart by
// name, since their samples are all one constant value. A second fixture drives a bare audio
// source, because the change from one track to the next depends on when a source stops playing.
std::shared_ptr<const AudioClip> MakeClip(const std::string& name, double seconds) {
    return std::make_shared<AudioClip>(name,
                                       std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::SampleRate), 0.25f));
}

Audio Effect(const std::string& name, const std::string& clip, float volume = 1, float pitch = 1,
             bool randomPitch = false, float startTime = 0) {
    // Audio takes the start time before the random-pitch flag, the reverse of this helper's own
    // order. Float and bool convert into each other silently, so swapping them would still
    // compile.
    return Audio(name, MakeClip(clip, 0.2), volume, pitch, startTime, false, randomPitch);
}

// The clip gets the same name as the entry, so a name in the play record is also the name of the
// track.
Audio Track(const std::string& name, double seconds = 20, float volume = 0.5f) {
    return Audio(name, MakeClip(name, seconds), volume);
}

// The number in each name equals the track's index, which lets a test compare a heard name with
// BackgroundMusicNumber.
std::vector<Audio> Tracks(int count) {
    std::vector<Audio> music;
    for (int i = 0; i < count; ++i) music.push_back(Track("Track" + std::to_string(i)));
    return music;
}

// Keeps the order of the plays and any repeats, as the tests on draws and overlapping effects need
// both.
std::vector<std::string> Names(const std::vector<PlayRecord>& heard) {
    std::vector<std::string> names;
    for (auto& record : heard) names.push_back(record.name);
    return names;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Declared before the engine, so it captures from before the engine is built until after it is
    // gone.
    platform::LogCapture log;
    TestEngine game;

    // A fixed seed makes the random pitches and track draws the same on each run.
    void SetUp() override { platform::Random::Seed(7); }

    // A scene named `scene` whose "Audio" object carries a manager with these lists.
    static platform::SceneBuilder ManagerScene(std::vector<Audio> sounds, std::vector<Audio> music,
                                               AudioManager** created = nullptr) {
        // The builder owns its lists, because a registered scene is built later, when the
        // arguments of this function are gone. They are handed to the manager as copies, so the
        // builder can run again.
        return [sounds = std::move(sounds), music = std::move(music), created](platform::Scene& scene) {
            auto* manager = scene.CreateRoot("Audio")->AddBehaviour<AudioManager>(sounds, music);
            // The caller's pointer is written when the scene is built, so the variable behind it
            // must still exist then.
            if (created) *created = manager;
        };
    }

    // Returns once the scene is built and one frame has run, so the manager is set up and a test
    // can use it at once. Tests that don't care about music get a single track.
    AudioManager& Start(std::vector<Audio> sounds, std::vector<Audio> music = Tracks(1)) {
        AudioManager* manager = nullptr;
        game.StartScene("EntryScene", ManagerScene(std::move(sounds), std::move(music), &manager));
        game.Frames(1);
        return *manager;
    }

    // Taking empties the record, so two calls in a row give the new plays and then nothing.
    std::vector<PlayRecord> Heard() { return game->Audio().TakeHeard(); }

    // The names of the tracks started by `calls` successive PlayMusic calls.
    std::vector<std::string> DrawTracks(AudioManager& manager, int calls) {
        // Drops what was heard before, and no frame passes between the calls below, so the names
        // come from these PlayMusic calls alone.
        Heard();
        for (int i = 0; i < calls; ++i) manager.PlayMusic();
        return Names(Heard());
    }
};

TEST_F(AudioManagerTest, SetUpGivesEveryEffectItsOwnSourceOnTheManagersObject) {
    AudioManager& manager = Start({Effect("Click", "click", 0.6f, 1.2f, false, 0.05f), Effect("Win", "win", 0.9f)});

    auto sources = manager.GetNode().GetBehaviours<AudioSource>();
    // The count also shows that the manager adds no source for the music entries.
    ASSERT_EQ(sources.size(), 3u);  // the music source and one per effect
    EXPECT_EQ(manager.MusicSource(), sources[0]);
    const Audio& click = manager.SoundsList()[0];
    ASSERT_EQ(click.AudioSource(), sources[1]);
    EXPECT_EQ(click.AudioSource()->Clip(), click.Clip());
    EXPECT_FLOAT_EQ(click.AudioSource()->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(click.AudioSource()->Pitch(), 1.2f);
    EXPECT_FLOAT_EQ(click.AudioSource()->ReverbZoneMix(), 0.0f);
    EXPECT_NEAR(click.AudioSource()->Time(), 0.05, 1e-6);
    EXPECT_EQ(manager.SoundsList()[1].AudioSource(), sources[2]);
    // Tracks share the music source, so a music entry keeps no source of its own.
    EXPECT_EQ(manager.MusicList()[0].AudioSource(), nullptr);

    // Plays reuse the sources made at set-up.
    for (int i = 0; i < 5; ++i) manager.PlayEffect("Click");
    EXPECT_EQ(manager.GetNode().GetBehaviours<AudioSource>().size(), 3u);
}

TEST_F(AudioManagerTest, PlayEffectPlaysTheEntrysClipOnceAtItsVolumeAndPitch) {
    AudioManager& manager = Start({Effect("Click", "click", 0.6f, 1.2f), Effect("Win", "win", 0.9f)});
    Heard();

    manager.PlayEffect("Win");

    auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "win");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.9f);
    EXPECT_FLOAT_EQ(heard[0].pitch, 1.0f);
    EXPECT_FALSE(heard[0].music);
}

TEST_F(AudioManagerTest, OfTwoEntriesWithTheSameNameTheEarlierPlays) {
    // A different entry stands first, so the test can tell a search for the first match from
    // simply taking the first entry.
    AudioManager& manager = Start({Effect("Other", "other"), Effect("Click", "first", 0.4f), Effect("Click", "second", 0.8f)});
    Heard();

    for (int i = 0; i < 3; ++i) manager.PlayEffect("Click");

    auto heard = Heard();
    EXPECT_EQ(Names(heard), (std::vector<std::string>{"first", "first", "first"}));
    for (auto& record : heard) EXPECT_FLOAT_EQ(record.volume, 0.4f);
    EXPECT_FALSE(manager.SoundsList()[2].AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, NamesAreComparedExactly) {
    AudioManager& manager = Start({Effect("Click", "click")});
    Heard();

    manager.PlayEffect("click");
    manager.PlayEffect("Click ");

    EXPECT_TRUE(Heard().empty());
    // The name is put into the message unchanged, so the trailing space of "Click " gives two
    // spaces before "not".
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Effect click not found!", "Effect Click  not found!"}));
}

TEST_F(AudioManagerTest, RandomPitchStaysWithinATenthBothWaysAndVaries) {
    AudioManager& manager = Start({Effect("Coin", "coin", 1, 1, true), Effect("Steady", "steady", 1, 1.3f, false)});
    Heard();

    // Both start outside the allowed range on the far side, so the first draw replaces them.
    float lowest = 2, highest = 0;
    std::set<float> distinct;
    // With draws spread evenly over 0.9 to 1.1, each end strip of 0.01 gets about 5 percent of
    // them, or some 20 of 400. That is enough for the two limits checked after the loop.
    for (int i = 0; i < 400; ++i) {
        manager.PlayEffect("Coin");
        auto heard = Heard();
        ASSERT_EQ(heard.size(), 1u);
        float pitch = heard[0].pitch;
        ASSERT_GE(pitch, 0.9f - 1e-6f);
        ASSERT_LE(pitch, 1.1f + 1e-6f);
        // The drawn pitch stays on the effect's source until its next play.
        ASSERT_FLOAT_EQ(manager.SoundsList()[0].AudioSource()->Pitch(), pitch);
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
        distinct.insert(pitch);
    }
    EXPECT_LT(lowest, 0.91f);
    EXPECT_GT(highest, 1.09f);
    EXPECT_GT(distinct.size(), 300u);

    // An effect without the random flag must keep its own 1.3 and not pick up a drawn pitch.
    for (int i = 0; i < 20; ++i) manager.PlayEffect("Steady");
    for (auto& record : Heard()) EXPECT_FLOAT_EQ(record.pitch, 1.3f);
}

TEST_F(AudioManagerTest, UnknownNameWhilePausedLogsNothing) {
    AudioManager& manager = Start({Effect("Click", "click")});
    Heard();
    manager.SwitchSounds(false);

    // The pause is looked at before the name, so an unknown name gives no error while sounds are
    // off. The log has not been cleared, so this also requires that starting the scene wrote
    // nothing.
    manager.PlayEffect("Boom");

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioManagerTest, UnknownNameWritesExactlyTheErrorLineAndPlaysNothing) {
    AudioManager& manager = Start({Effect("Click", "click")});
    Heard();
    log.Clear();

    manager.PlayEffect("Boom");

    // Counts lines of any level, so an extra warning would fail the test as well.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Effect Boom not found!");
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioManagerTest, TheSameEffectTwiceInOneFrameIsHeardTwiceOverlapping) {
    AudioManager& manager = Start({Effect("Attack", "attack")});
    Heard();

    // Both plays go through the one source of this entry, so the second must be added to the first
    // and not restart it.
    manager.PlayEffect("Attack");
    manager.PlayEffect("Attack");
    game.Frames(1);

    EXPECT_EQ(Names(Heard()), (std::vector<std::string>{"attack", "attack"}));
    // The clip lasts 0.2 s, or 12 frames, so after one frame it is still sounding.
    EXPECT_TRUE(manager.SoundsList()[0].AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, SwitchSoundsSilencesEffectsUntilSwitchedOnAgain) {
    AudioManager& manager = Start({Effect("Click", "click")});
    Heard();

    // The argument means sounds on, while the field means paused, so the two have opposite values.
    manager.SwitchSounds(false);
    EXPECT_TRUE(manager._isSoundsPause);
    manager.PlayEffect("Click");
    EXPECT_TRUE(Heard().empty());

    manager.SwitchSounds(true);
    EXPECT_FALSE(manager._isSoundsPause);
    manager.PlayEffect("Click");
    EXPECT_EQ(Names(Heard()), (std::vector<std::string>{"click"}));
}

TEST_F(AudioManagerTest, PauseFlagWrittenDirectlyAlsoSilencesEffects) {
    AudioManager& manager = Start({Effect("Click", "click")});
    Heard();

    // The field can be set from outside without SwitchSounds, so PlayEffect has to read it at
    // every call and can't rely on work done in the switch.
    manager._isSoundsPause = true;
    manager.PlayEffect("Click");

    EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioManagerTest, OneTrackListAlwaysPlaysThatTrackAndKeepsTheNumberAtMinusOne) {
    AudioManager& manager = Start({}, {Track("Only", 20, 0.4f)});
    Heard();

    for (int i = 0; i < 5; ++i) {
        // The track lasts 20 s and no time passes, so each call starts it afresh even though it is
        // already playing.
        manager.PlayMusic();
        auto heard = Heard();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].name, "Only");
        EXPECT_TRUE(heard[0].music);
        EXPECT_FLOAT_EQ(heard[0].volume, 0.4f);
        // With a single track there is nothing to choose, so the number keeps its starting value
        // and doesn't become 0.
        EXPECT_EQ(manager.BackgroundMusicNumber(), -1);
        EXPECT_EQ(manager.CurrentBackgroundMusic()->Name(), "Only");
    }
}

// Builds an engine of its own for every seed instead of using the fixture, which has one engine
// and one fixed seed.
TEST(AudioManagerSeedTest, TwoTracksAlternateStartingWithEitherDependingOnTheSeed) {
    std::set<std::string> firsts;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        TestEngine game;
        // Seeded after the engine is built, so the draws depend on this seed and not on anything
        // done while building it.
        platform::Random::Seed(seed);
        AudioManager* manager = nullptr;
        game.StartScene("EntryScene", [&manager](platform::Scene& scene) {
            manager = scene.CreateRoot("Audio")->AddBehaviour<AudioManager>(std::vector<Audio>{}, Tracks(2));
        });
        game->Audio().TakeHeard();
        for (int i = 0; i < 6; ++i) manager->PlayMusic();
        auto names = Names(game->Audio().TakeHeard());
        ASSERT_EQ(names.size(), 6u);
        // The track just played is left out of the next draw. With two tracks that leaves one
        // choice, so the first draw fixes the whole sequence.
        for (std::size_t i = 1; i < names.size(); ++i) ASSERT_NE(names[i], names[i - 1]) << "seed " << seed;
        firsts.insert(names[0]);
    }
    // Seeing both names first shows that the opening draw is open to every track, including the
    // one at index 0.
    EXPECT_EQ(firsts, (std::set<std::string>{"Track0", "Track1"}));
}

// The base fixture is already a test class, so the parameter is added through WithParamInterface.
// TestWithParam would bring in a second test base.
class MusicDrawTest : public AudioManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MusicDrawTest, TheSameTrackNeverComesTwiceInARowAndEveryTrackComes) {
    int count = GetParam();
    AudioManager& manager = Start({}, Tracks(count));

    auto names = DrawTracks(manager, 200);

    ASSERT_EQ(names.size(), 200u);
    for (std::size_t i = 1; i < names.size(); ++i) ASSERT_NE(names[i], names[i - 1]) << "play " << i;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), static_cast<std::size_t>(count));
    // With two or more tracks the number is the index of the track playing, so a number of 2 goes
    // with "Track2".
    EXPECT_EQ("Track" + std::to_string(manager.BackgroundMusicNumber()), names.back());
}

INSTANTIATE_TEST_SUITE_P(ListSizes, MusicDrawTest, ::testing::Values(2, 3, 5));

TEST_F(AudioManagerTest, ATrackLeftForFirstUseIsMadeOnceWhenFirstDrawnAndPlaysAsAReadyOne) {
    // Counts how often each clip is made, so that making one too early or twice would show.
    int made[2] = {0, 0};
    auto lazyTrack = [&made](int i) {
        std::string name = "Track" + std::to_string(i);
        // The index and name are captured by value because the factory runs long after lazyTrack
        // has returned. The counters are captured by reference so the test sees them change.
        auto clip = std::make_shared<shell::LazyClip>(name, [&made, i, name] {
            ++made[i];
            return AudioClip(name, MakeClip(name, 20)->Samples());
        });
        return Audio(name, clip, 0.5f);
    };
    AudioManager& manager = Start({}, {lazyTrack(0), lazyTrack(1)});
    EXPECT_EQ(made[0] + made[1], 0);
    EXPECT_FALSE(manager.MusicList()[0].IsClipMade());
    EXPECT_EQ(manager.MusicList()[1].Describe()["_clip"], "Track1");  // printing makes nothing
    EXPECT_EQ(made[0] + made[1], 0);

    // Seeded again just before the draws, so the exact order below doesn't depend on random
    // numbers used during the start.
    platform::Random::Seed(7);
    std::vector<std::string> lazy = DrawTracks(manager, 5);
    // Five plays use each track at least twice, yet its clip is made a single time.
    EXPECT_EQ(made[0], 1);
    EXPECT_EQ(made[1], 1);
    ASSERT_TRUE(manager.CurrentBackgroundMusic());
    EXPECT_TRUE(manager.CurrentBackgroundMusic()->IsClipMade());
    EXPECT_EQ(manager.MusicSource()->Clip(), manager.CurrentBackgroundMusic()->Clip());
    EXPECT_NEAR(manager.MusicSource()->Clip()->Length(), 20.0, 1e-9);
    // The opening track comes from the seed, and the strict change between the two follows from
    // never repeating a track.
    EXPECT_EQ(lazy, (std::vector<std::string>{"Track1", "Track0", "Track1", "Track0", "Track1"}));
}

TEST_F(AudioManagerTest, StopMusicSilencesTheMusicSourceAndSwitchingOnDrawsAnotherTrack) {
    AudioManager& manager = Start({}, Tracks(2));
    Heard();

    // Switching on starts a track within the call, as the checks below run before any frame.
    manager.SwitchMusic(true);
    AudioSource& source = *manager.MusicSource();
    EXPECT_TRUE(manager.IsMusicLoop());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
    std::string first = Heard().at(0).name;

    manager.SwitchMusic(false);
    EXPECT_FALSE(manager.IsMusicLoop());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    // Longer than the 20 s of a track, so a manager still waiting for its track to end would have
    // started another by now.
    game.Seconds(30);
    EXPECT_TRUE(Heard().empty());  // stopped music stays stopped

    manager.SwitchMusic(true);
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    // The last track is remembered across the stop, so the draw leaves it out just as it would
    // without a pause.
    EXPECT_NE(heard[0].name, first);
}

TEST_F(AudioManagerTest, AFinishedTrackMakesWayForANewlyDrawnOne) {
    AudioManager& manager = Start({}, {Track("A", 2), Track("B", 3)});
    Heard();
    manager.PlayMusic();
    std::string first = Heard().at(0).name;
    // The tracks have different lengths, so the waiting time depends on which one was drawn.
    double firstLength = first == "A" ? 2 : 3;

    game.Seconds(firstLength - 0.05);
    EXPECT_TRUE(Heard().empty());
    // Goes from 0.05 s before the end to 0.05 s after it. If A came first, the checks fall at 1.95
    // s and 2.05 s, and the new track can't end in that time.
    game.Seconds(0.1);
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].name, first);
    EXPECT_TRUE(heard[0].music);
    EXPECT_TRUE(manager.IsMusicLoop());
}

TEST_F(AudioManagerTest, MusicRunsOnRealTimeSoAPausedGameStillMovesToTheNextTrack) {
    AudioManager& manager = Start({}, {Track("Only", 2)});
    Heard();
    manager.PlayMusic();
    Heard();
    // Stops game time after the music has begun, so a wait measured in game time would never end.
    game->GetTime().SetTimeScale(0);

    // Passes the end at 2 s once. The repeat would end at about 4 s, so exactly one new start is
    // expected.
    game.Seconds(2.1);

    EXPECT_EQ(Names(Heard()), (std::vector<std::string>{"Only"}));
}

TEST_F(AudioManagerTest, EmptyMusicListStaysSilentWithOneErrorLine) {
    AudioManager& manager = Start({Effect("Click", "click")}, {});
    Heard();
    log.Clear();

    manager.PlayMusic();
    // These frames would repeat the error if the manager tried again and logged it each time.
    game.Seconds(5);

    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"No music track to play"}));
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(manager.MusicSource()->IsPlaying());
    EXPECT_FALSE(manager.CurrentBackgroundMusic().has_value());
}

TEST_F(AudioManagerTest, TheManagerSurvivesASceneChangeAndKeepsPlaying) {
    AudioManager& manager = Start({Effect("Click", "click")}, Tracks(2));
    game->RegisterScene("MapScene", [](platform::Scene& scene) { scene.CreateRoot("Map"); });
    manager.PlayMusic();
    // Kept to show that the scene change causes no new draw.
    int number = manager.BackgroundMusicNumber();
    Heard();

    ASSERT_TRUE(game->LoadScene("MapScene"));
    game.Frames(2);

    ASSERT_EQ(AudioManager::Instance(), &manager);
    // The object has moved to the persistent scene, which is why unloading the first scene doesn't
    // destroy it.
    EXPECT_EQ(manager.GetNode().GetScene(), &game->PersistentScene());
    EXPECT_EQ(manager.BackgroundMusicNumber(), number);
    EXPECT_TRUE(manager.MusicSource()->IsPlaying());
    AudioManager::Instance()->PlayEffect("Click");
    // The click is the sole new play, so the music went on without being started again.
    EXPECT_EQ(Names(Heard()), (std::vector<std::string>{"click"}));
}

TEST_F(AudioManagerTest, ASecondManagerInALaterSceneLeavesTheFirstInCharge) {
    AudioManager& first = Start({Effect("Click", "first")}, Tracks(3));
    first.PlayMusic();
    int number = first.BackgroundMusicNumber();
    // Gives the first manager a state that differs from a fresh one, so a takeover or a reset by
    // the second would be noticed.
    first.SwitchSounds(false);
    AudioManager* second = nullptr;
    game->RegisterScene("GameScene", ManagerScene({Effect("Click", "second")}, Tracks(2), &second));
    // Counted before the load, because a newcomer that ran its set-up on the first manager would
    // add sources there.
    std::size_t firstSources = first.GetNode().GetBehaviours<AudioSource>().size();

    ASSERT_TRUE(game->LoadScene("GameScene"));
    game.Frames(2);

    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, &first);
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_TRUE(first._isSoundsPause);
    EXPECT_EQ(first.BackgroundMusicNumber(), number);
    EXPECT_EQ(first.GetNode().GetBehaviours<AudioSource>().size(), firstSources);
    // The newcomer set nothing up.
    EXPECT_TRUE(second->GetNode().GetBehaviours<AudioSource>().empty());
    EXPECT_EQ(second->SoundsList()[0].AudioSource(), nullptr);
    // Without a music source or effect sources the second manager could not play anything, so
    // calls have to go through Instance().
    EXPECT_EQ(second->MusicSource(), nullptr);

    Heard();
    AudioManager::Instance()->PlayEffect("Click");
    EXPECT_TRUE(Heard().empty());  // still paused
    AudioManager::Instance()->SwitchSounds(true);
    AudioManager::Instance()->PlayEffect("Click");
    // Both managers have an effect named "Click", and the clip's name shows whose entry was used.
    EXPECT_EQ(Names(Heard()), (std::vector<std::string>{"first"}));
}

TEST_F(AudioManagerTest, InitMakesFreshSourcesAndTheWantedMusicGoesOn) {
    AudioManager& manager = Start({Effect("Click", "click")}, Tracks(2));
    manager.PlayMusic();
    AudioSource* oldMusic = manager.MusicSource();
    AudioSource* oldClick = manager.SoundsList()[0].AudioSource();
    Heard();

    manager.Init();
    // The old sources are stopped, not reused, so a pointer taken before Init no longer leads to
    // the source in use.
    EXPECT_FALSE(oldMusic->IsPlaying());
    EXPECT_NE(manager.MusicSource(), oldMusic);
    EXPECT_NE(manager.SoundsList()[0].AudioSource(), oldClick);
    // The music starts again in the frame after Init, because the wish for music outlasts the
    // change of sources. No call to PlayMusic is needed.
    game.Frames(1);

    auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].music);
    EXPECT_TRUE(manager.MusicSource()->IsPlaying());
}

TEST_F(AudioManagerTest, MembersPrintEntriesByTheirFields) {
    AudioManager& manager = Start({Effect("Click", "click", 0.5f)}, Tracks(1));
    platform::Members members;
    manager.DescribeMembers(members);

    EXPECT_EQ((*members.Find("_soundsList"))[0]["_name"], "Click");
    // 0.5 is exact both as float and as double, so plain equality works here. A volume such as 0.6
    // would not compare equal.
    EXPECT_EQ((*members.Find("_soundsList"))[0]["_volume"], 0.5);
    // No track has been drawn yet, so the number is still -1 and the current track prints as null.
    EXPECT_EQ(*members.Find("_backgroundMusicNumber"), -1);
    EXPECT_TRUE(members.Find("_currentBackgroundMusic")->is_null());
}

// --- The audio source's own timing ---------------------------------------------------------------

class AudioSourceTest : public ::testing::Test {
protected:
    TestEngine game;
    AudioSource* source = nullptr;

    void SetUp() override {
        game.StartScene("Test", [this](platform::Scene& scene) { source = scene.CreateRoot("S")->AddBehaviour<AudioSource>(); });
    }
};

TEST_F(AudioSourceTest, PlayLastsTheRestOfTheClipDividedByThePitch) {
    source->SetClip(MakeClip("tone", 3));
    source->SetTime(1);
    source->SetPitch(2);
    source->Play();

    // Half a second at pitch 2 moves the position by 1 s, from 1 to 2.
    game.Seconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 2.0, 1e-3);
    game.Seconds(0.5);  // (3 - 1) / 2 = 1 s
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->Time(), 1.0);  // the next Play starts from the set position again
}

TEST_F(AudioSourceTest, OneShotsKeepTheSourceBusyAndStopEndsEverything) {
    // The pitch stretches a one-shot too: 1 s / 0.5 = 2 s. It is therefore still playing at 1.5 s
    // and finished at 2.1 s.
    source->SetPitch(0.5f);
    source->PlayOneShot(MakeClip("a", 1));  // 2 s at half speed
    game.Seconds(1.5);
    EXPECT_TRUE(source->IsPlaying());
    game.Seconds(0.6);
    EXPECT_FALSE(source->IsPlaying());

    // At pitch 0.5 the half-second clip takes 1 s a round, so the 10 s below cover many rounds. A
    // looping source ends only through Stop.
    source->SetLoop(true);
    source->SetClip(MakeClip("loop", 0.5));
    source->Play();
    game.Seconds(10);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnIdAndVolumeIsClamped) {
    // Both sources sit on the same node, so the id has to belong to the source and not to its
    // object.
    AudioSource* other = source->GetNode().AddBehaviour<AudioSource>();
    EXPECT_NE(source->SourceId(), 0);
    EXPECT_NE(other->SourceId(), 0);
    EXPECT_NE(source->SourceId(), other->SourceId());

    source->SetVolume(1.5f);
    // Values outside 0 to 1 are pulled to the nearest limit: 1.5 becomes 1 and -1 becomes 0.
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

}  // namespace

TEST_F(AudioManagerTest, PlayEffectGoesThroughTheLivingManagerAndIsSilentWithoutOne) {
    // The engine is running but no scene has made a manager, so the free function has to cope with
    // a null instance.
    shell::PlayEffect("Click");  // no manager yet
    AudioManager& manager = Start({Effect("Click", "click")});
    Heard();

    shell::PlayEffect("Click");
    EXPECT_EQ(Names(Heard()), (std::vector<std::string>{"click"}));

    game->Destroy(&manager.GetNode());
    // The instance is checked after a frame has passed, which gives the destruction time to take
    // effect.
    game.Frames(1);
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    shell::PlayEffect("Click");
    EXPECT_TRUE(Heard().empty());
    // Covers the whole test, so neither of the two calls made without a manager may log an error.
    EXPECT_TRUE(log.Errors().empty());
}
