// Layout helpers: the horizontal layout (measure, then place the active children side by side)
// and a bar stretched between two siblings.
#include <gtest/gtest.h>

#include "platform/TweenManager.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/SpanBetween.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

class LayoutTest : public ::testing::Test {
protected:
    TestEngine game;
    Node* row = nullptr;
    HorizontalLayoutGroup* layout = nullptr;

    void SetUp() override {
        game.StartScene("Deck", [](Scene& s) { s.CreateRoot("Row"); });
        row = game->ActiveScene()->FindRoot("Row");
        row->SetSize({1000, 400});
        layout = row->AddBehaviour<HorizontalLayoutGroup>(10.0f);
    }
    Node* AddChild(const char* name, Vec2 size) {
        Node* child = row->CreateChild(name);
        child->SetSize(size);
        child->SetLocalPosition({777, 777, 5});
        return child;
    }
};

TEST_F(LayoutTest, ChildrenArePlacedInOrderWithSpacingAndCentred) {
    Node* a = AddChild("A", {100, 150});
    Node* b = AddChild("B", {200, 150});
    Node* c = AddChild("C", {100, 150});
    layout->ForceLayout();
    // Row: 100 + 10 + 200 + 10 + 100 = 420 wide, from -210 to 210.
    EXPECT_EQ(a->LocalPosition(), (Vec3{-160, 0, 5}));
    EXPECT_EQ(b->LocalPosition(), (Vec3{0, 0, 5}));
    EXPECT_EQ(c->LocalPosition(), (Vec3{160, 0, 5}));
    EXPECT_EQ(layout->PreferredSize(), (Vec2{420, 150}));
}

TEST_F(LayoutTest, InactiveChildIsSkippedAndKeepsItsPlace) {
    Node* a = AddChild("A", {100, 100});
    Node* hidden = AddChild("Hidden", {500, 100});
    Node* c = AddChild("C", {100, 100});
    hidden->SetActive(false);
    layout->ForceLayout();
    EXPECT_EQ(a->LocalPosition(), (Vec3{-55, 0, 5}));
    EXPECT_EQ(c->LocalPosition(), (Vec3{55, 0, 5}));
    EXPECT_EQ(hidden->LocalPosition(), (Vec3{777, 777, 5}));
}

TEST_F(LayoutTest, NothingMovesUntilTheLayoutIsForced) {
    Node* a = AddChild("A", {100, 100});
    game.Frames(3);
    EXPECT_EQ(a->LocalPosition(), (Vec3{777, 777, 5}));
    layout->ForceLayout();
    EXPECT_EQ(a->LocalPosition(), (Vec3{0, 0, 5}));
    a->SetLocalPosition({300, 300, 5});  // a card flying on a move
    game.Frames(1);
    EXPECT_EQ(a->LocalPosition(), (Vec3{300, 300, 5}));
}

struct AlignmentCase {
    ChildAlignment alignment;
    Vec2 first;   // centre of the first child
    Vec2 second;  // centre of the second child (smaller)
};

class LayoutAlignment : public LayoutTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LayoutAlignment, RowSitsInsideThePaddingAsAligned) {
    // Box 1000 x 400, padding left 20, right 30, top 40, bottom 50: inner x -480..470, y -150..160.
    layout->SetPadding({20, 30, 40, 50});
    Node* a = AddChild("A", {100, 200});
    Node* b = AddChild("B", {50, 100});
    layout->SetAlignment(GetParam().alignment);
    layout->ForceLayout();
    EXPECT_EQ(a->AnchoredPosition(), GetParam().first);
    EXPECT_EQ(b->AnchoredPosition(), GetParam().second);
    EXPECT_EQ(layout->PreferredSize(), (Vec2{20 + 100 + 10 + 50 + 30, 40 + 200 + 50}));
}

INSTANTIATE_TEST_SUITE_P(Alignments, LayoutAlignment,
                         ::testing::Values(AlignmentCase{ChildAlignment::UpperLeft, {-430, 60}, {-345, 110}},
                                           AlignmentCase{ChildAlignment::MiddleCenter, {-35, 5}, {50, 5}},
                                           AlignmentCase{ChildAlignment::LowerRight, {360, -50}, {445, -100}}));

TEST_F(LayoutTest, FixedChildSizeResizesTheChildrenAndChildScaleCountsWhenAsked) {
    Node* a = AddChild("A", {10, 10});
    Node* b = AddChild("B", {500, 10});
    layout->SetChildSize(Vec2{200, 300});
    layout->SetFitToContent(true);
    layout->ForceLayout();
    EXPECT_EQ(b->Size(), (Vec2{200, 300}));
    EXPECT_EQ(a->AnchoredPosition(), (Vec2{-105, 0}));
    EXPECT_EQ(b->AnchoredPosition(), (Vec2{105, 0}));
    EXPECT_EQ(row->Size(), (Vec2{410, 300}));

    a->SetLocalScale(0.5f);
    layout->SetUseChildScale(true);
    layout->ForceLayout();
    // 100 + 10 + 200 = 310 wide.
    EXPECT_EQ(a->AnchoredPosition(), (Vec2{-105, 0}));
    EXPECT_EQ(b->AnchoredPosition(), (Vec2{55, 0}));
}

}  // namespace

namespace {

// A bar between two siblings follows them after the tweens of every frame: the middle between
// them, as wide as their distance plus its margins, its height kept; both at one place, it is
// only its margins wide (a folded row's strip hides under the button it folds into).
TEST(SpanBetween, StretchesBetweenItsSiblingsAsTheyMove) {
    TestEngine game;
    game.StartScene("Deck", [](Scene& s) { s.CreateRoot("Menu"); });
    Node* menu = game->ActiveScene()->FindRoot("Menu");
    Node* far = menu->CreateChild("Far");
    Node* home = menu->CreateChild("Home");
    Node* strip = menu->CreateChild("Strip");
    strip->SetSize({10, 126});
    strip->SetLocalPosition({0, 4, 0});
    strip->AddBehaviour<SpanBetween>(far, home, 63.0f);
    EXPECT_EQ(strip->Size(), (Vec2{126, 126})) << "folded from the start";

    game->Tweens().LocalMove(*far, Vec3{-690, 0, 0}, 1);
    game.Seconds(0.5);
    const float x = far->LocalPosition().x;
    ASSERT_LT(x, 0);
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, x / 2);
    EXPECT_FLOAT_EQ(strip->Size().x, -x + 126);
    game.Seconds(1);
    EXPECT_EQ(strip->LocalPosition(), (Vec3{-345, 4, 0}));
    EXPECT_EQ(strip->Size(), (Vec2{816, 126}));

    game->Tweens().LocalMove(*far, Vec3{0, 0, 0}, 1);
    game.Seconds(1.5);
    EXPECT_EQ(strip->Size(), (Vec2{126, 126})) << "folded again";
}

}  // namespace
