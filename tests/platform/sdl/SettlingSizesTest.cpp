// Sizes a picture is built at where the graphics card scales: a label first seen, or holding its
// size, is built at its drawn size; while its size moves it is built at its resting size (so a
// tween builds no picture a frame), unless that would blow the resting picture up too far; the
// drawn size is built again once it has held for the settling frames.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/SettlingSizes.h"

using namespace platform::sdl;

namespace {

struct Case {
    std::string name;
    std::vector<int> drawn;  // one a frame
    int resting;
    std::vector<int> built;  // expected, one a frame
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SettlingSizesCase : public testing::TestWithParam<Case> {};

TEST_P(SettlingSizesCase, BuildsAtTheExpectedSizes) {
    const Case& c = GetParam();
    SettlingSizes sizes;
    int label = 0;
    std::vector<int> built;
    for (int drawn : c.drawn) {
        built.push_back(sizes.BuildSize(&label, drawn, c.resting));
        sizes.EndFrame();
    }
    EXPECT_EQ(built, c.built);
}

constexpr int kSettle = SettlingSizes::kSettleFrames;
static_assert(kSettle == 3, "the cases below spell out three settling frames");

INSTANTIATE_TEST_SUITE_P(
    Frames, SettlingSizesCase,
    testing::Values(
        Case{"Resting", {40, 40, 40}, 40, {40, 40, 40}},
        Case{"ScaledDownAndHeld", {30, 30, 30, 30}, 40, {30, 30, 30, 30}},
        // A pop-in from nothing: the first frame at its own (tiny) size, the moving frames from
        // the resting picture, and the rest that follows is the resting picture itself.
        Case{"PopIn", {4, 12, 24, 36, 40, 40, 40, 40}, 40, {4, 40, 40, 40, 40, 40, 40, 40}},
        // A pulse to 1.2 times and back: all of it from the resting picture.
        Case{"Pulse", {40, 44, 48, 44, 40}, 40, {40, 40, 40, 40, 40}},
        // Settling at a size of its own: three frames on the resting picture, then its own.
        Case{"SettlesSmaller", {40, 36, 32, 32, 32, 32, 32}, 40, {40, 40, 40, 40, 40, 32, 32}},
        // Far larger than resting: built as drawn, moving or not.
        Case{"FarLarger", {40, 52, 60, 70}, 40, {40, 52, 60, 70}},
        Case{"NoRestingSize", {40, 30, 20}, 0, {40, 30, 20}}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(SettlingSizes, AnUnseenLabelIsForgottenAndStartsSettledAgain) {
    SettlingSizes sizes;
    int label = 0, other = 0;
    EXPECT_EQ(sizes.BuildSize(&label, 40, 40), 40);
    sizes.EndFrame();
    EXPECT_EQ(sizes.BuildSize(&label, 30, 40), 40);  // moving
    sizes.EndFrame();
    EXPECT_EQ(sizes.BuildSize(&other, 10, 40), 10);  // the label not drawn this frame
    sizes.EndFrame();
    EXPECT_EQ(sizes.Size(), 1u);
    EXPECT_EQ(sizes.BuildSize(&label, 30, 40), 30);  // back: first seen again, built as drawn
}

TEST(SettlingSizes, LabelsMoveEachOnTheirOwn) {
    SettlingSizes sizes;
    int still = 0, moving = 0;
    std::vector<int> stillBuilt, movingBuilt;
    for (int frame = 0; frame < 4; ++frame) {
        stillBuilt.push_back(sizes.BuildSize(&still, 20, 40));
        movingBuilt.push_back(sizes.BuildSize(&moving, 30 + frame, 40));
        sizes.EndFrame();
    }
    EXPECT_EQ(stillBuilt, (std::vector<int>{20, 20, 20, 20}));
    EXPECT_EQ(movingBuilt, (std::vector<int>{30, 40, 40, 40}));
}

}  // namespace
