// Plays that wait for their clip's render: slices are given oldest play first, a play comes out
// once its clip is rendered, and a source's later play, stop or volume reaches its waiting play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdl/WaitingPlays.h"

using platform::AudioClip;
using platform::sdl::WaitingPlay;
using platform::sdl::WaitingPlays;

namespace {

// A clip whose render takes exactly `slices` slices of WaitingPlays::SliceWork.
std::shared_ptr<const AudioClip> ClipOfSlices(const char* name, int slices) {
    const std::size_t count = WaitingPlays::SliceWork * static_cast<std::size_t>(slices);
    class Render final : public platform::ClipRender {
    public:
        explicit Render(std::size_t count) : _left(count) {}
        bool Advance(std::size_t work) override {
            _left -= std::min(_left, work);
            return _left == 0;
        }
        std::vector<float> TakeSamples() override { return {0.5f}; }

    private:
        std::size_t _left;
    };
    return std::make_shared<const AudioClip>(name, count, std::make_unique<Render>(count));
}

WaitingPlay PlayOf(int source, std::shared_ptr<const AudioClip> clip, float volume = 1) {
    return {source, std::move(clip), volume, 1, 0, false};
}

// Renders with `extra` slices allowed after the first one that every call gives.
std::vector<WaitingPlay> Render(WaitingPlays& plays, int extra) {
    return plays.Render([&extra] { return extra-- > 0; });
}

TEST(WaitingPlays, APlayComesOutOnceItsClipIsRenderedAndEveryCallGivesAtLeastOneSlice) {
    WaitingPlays plays;
    auto theme = ClipOfSlices("Theme", 3);
    plays.Add(PlayOf(1, theme, 0.4f));
    EXPECT_TRUE(Render(plays, 0).empty());
    EXPECT_TRUE(Render(plays, 0).empty());
    EXPECT_FALSE(theme->IsRendered());
    std::vector<WaitingPlay> ready = Render(plays, 0);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].source, 1);
    EXPECT_EQ(ready[0].clip, theme);
    EXPECT_FLOAT_EQ(ready[0].volume, 0.4f);
    EXPECT_TRUE(theme->IsRendered());
    EXPECT_TRUE(plays.IsEmpty());
}

TEST(WaitingPlays, TheOldestPlaysClipIsRenderedFirstAndTheTimeGoesOnToTheNext) {
    WaitingPlays plays;
    auto first = ClipOfSlices("First", 2), second = ClipOfSlices("Second", 1);
    plays.Add(PlayOf(1, first));
    plays.Add(PlayOf(2, second));
    EXPECT_TRUE(Render(plays, 0).empty());
    EXPECT_FALSE(first->IsRendered());
    EXPECT_FALSE(second->IsRendered()) << "the one slice went to the older play";
    std::vector<WaitingPlay> ready = Render(plays, 1);  // the first's last slice, then the second's only one
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[0].source, 1);
    EXPECT_EQ(ready[1].source, 2);
}

TEST(WaitingPlays, PlaysOfTheSameClipOnTwoSourcesComeOutTogether) {
    WaitingPlays plays;
    auto theme = ClipOfSlices("Theme", 1);
    plays.Add(PlayOf(1, theme));
    plays.Add(PlayOf(2, theme));
    EXPECT_EQ(Render(plays, 0).size(), 2u);
}

TEST(WaitingPlays, ASourcesLaterPlayStopAndVolumeReachItsWaitingPlay) {
    WaitingPlays plays;
    auto old = ClipOfSlices("Old", 5), theme = ClipOfSlices("Theme", 1), other = ClipOfSlices("Other", 1);
    plays.Add(PlayOf(1, old));
    plays.Add(PlayOf(1, theme, 0.2f));  // replaces the source's play: the old clip gets no slice
    plays.Add(PlayOf(2, other));
    plays.SetVolume(1, 0.7f);
    plays.Drop(2);
    std::vector<WaitingPlay> ready = Render(plays, 10);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].clip, theme);
    EXPECT_FLOAT_EQ(ready[0].volume, 0.7f);
    EXPECT_FALSE(old->IsRendered());
    EXPECT_FALSE(other->IsRendered());
    EXPECT_TRUE(plays.IsEmpty());
}

}  // namespace
