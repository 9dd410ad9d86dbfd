// World placement after changes. A node keeps its world matrix once read; these tests read every
// node first, so that each holds a kept value, then change something and check that every node
// shows the placement it has now, however the change reached it: its own values, an ancestor, a
// new parent, a tween, another scene, a subtree built anew.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Template.h"
#include "platform/TweenManager.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// The world matrix multiplied out from the root down, using no kept value: what a read must give.
Affine2D FreshWorld(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* n = &node; n; n = n->Parent()) chain.push_back(n);
    Affine2D m = chain.back()->LocalMatrix();
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) m = m * (*it)->LocalMatrix();
    return m;
}

void ExpectCurrentPlacement(const Node& node) {
    SCOPED_TRACE(node.Path());
    Affine2D read = node.WorldMatrix();
    Affine2D fresh = FreshWorld(node);
    EXPECT_FLOAT_EQ(read.a, fresh.a);
    EXPECT_FLOAT_EQ(read.b, fresh.b);
    EXPECT_FLOAT_EQ(read.c, fresh.c);
    EXPECT_FLOAT_EQ(read.d, fresh.d);
    EXPECT_FLOAT_EQ(read.tx, fresh.tx);
    EXPECT_FLOAT_EQ(read.ty, fresh.ty);
    EXPECT_FLOAT_EQ(read.tz, fresh.tz);
    Vec3 position = node.WorldPosition();
    EXPECT_FLOAT_EQ(position.x, fresh.tx);
    EXPECT_FLOAT_EQ(position.y, fresh.ty);
    EXPECT_FLOAT_EQ(position.z, fresh.tz);
}

//   Grand (root)   at (100, 50, 1), turned 30, scale 2
//     Parent       at (20, 0), turned 15
//       Child      at (5, 5, 2), scale 0.5
//         Leaf     at (1, 2)
//       Sibling    at (-4, 0)
//   Other (root)   at (-300, 200), turned 90, scale 3
struct Tree {
    Node *grand = nullptr, *parent = nullptr, *child = nullptr, *leaf = nullptr, *sibling = nullptr,
         *other = nullptr;

    void Build(Scene& s) {
        grand = s.CreateRoot("Grand");
        grand->SetLocalPosition({100, 50, 1});
        grand->SetLocalRotation({0, 0, 30});
        grand->SetLocalScale(2);
        parent = grand->CreateChild("Parent");
        parent->SetLocalPosition({20, 0, 0});
        parent->SetLocalRotation({0, 0, 15});
        child = parent->CreateChild("Child");
        child->SetLocalPosition({5, 5, 2});
        child->SetLocalScale(0.5f);
        leaf = child->CreateChild("Leaf");
        leaf->SetLocalPosition({1, 2, 0});
        sibling = parent->CreateChild("Sibling");
        sibling->SetLocalPosition({-4, 0, 0});
        other = s.CreateRoot("Other");
        other->SetLocalPosition({-300, 200, 0});
        other->SetLocalRotation({0, 0, 90});
        other->SetLocalScale(3);
    }
    // Deepest first: a read of the leaf recomputes its whole chain before the others are read.
    std::vector<Node*> All() const { return {leaf, child, sibling, parent, grand, other}; }
};

struct PlacementCase {
    const char* name;
    std::function<void(Tree&, TestEngine&)> change;
    Node* Tree::*watched = &Tree::leaf;  // the node the change is meant to move, or to keep in place
    bool moves = true;                   // false where the change keeps its world placement
};

const PlacementCase Cases[] = {
    {"GrandparentMoves", [](Tree& t, TestEngine&) { t.grand->SetLocalPosition({130, -20, 4}); }},
    {"GrandparentTurns", [](Tree& t, TestEngine&) { t.grand->SetLocalRotation({0, 0, -60}); }},
    {"GrandparentScales", [](Tree& t, TestEngine&) { t.grand->SetLocalScale(0.25f); }},
    {"GrandparentScalesOneAxis", [](Tree& t, TestEngine&) { t.grand->SetLocalScale({2, 5, 2}); }},
    {"GrandparentAnchoredMove", [](Tree& t, TestEngine&) { t.grand->SetAnchoredPosition({-40, 75}); }},
    {"ParentTurnsToAWorldRotation", [](Tree& t, TestEngine&) { t.parent->SetWorldRotation({0, 0, 120}); }},
    {"ParentMovesToAWorldPosition", [](Tree& t, TestEngine&) { t.parent->SetWorldPosition({0, 0, 0}); }},
    {"ChildMovesUnderAnotherKeepingWorld", [](Tree& t, TestEngine&) { t.child->SetParent(t.other, true); },
     &Tree::leaf, false},
    {"ChildMovesUnderAnotherKeepingLocal", [](Tree& t, TestEngine&) { t.child->SetParent(t.other, false); }},
    {"ChildBecomesARootKeepingWorld", [](Tree& t, TestEngine&) { t.child->SetParent(nullptr, true); },
     &Tree::leaf, false},
    {"ChildBecomesARootKeepingLocal", [](Tree& t, TestEngine&) { t.child->SetParent(nullptr, false); }},
    {"RootMovesUnderTheLeafKeepingLocal", [](Tree& t, TestEngine&) { t.other->SetParent(t.leaf, false); },
     &Tree::other},
    {"RootMovesUnderTheLeafKeepingWorld", [](Tree& t, TestEngine&) { t.other->SetParent(t.leaf, true); },
     &Tree::other, false},
    {"NewParentMovesAfterAMoveKeepingWorld",
     [](Tree& t, TestEngine&) {
         t.child->SetParent(t.other, true);
         ExpectCurrentPlacement(*t.leaf);
         t.other->SetLocalScale(1.5f);
     }},
    {"OldGrandparentMovesAfterTheChildLeft",
     [](Tree& t, TestEngine&) {
         t.child->SetParent(t.other, false);
         ExpectCurrentPlacement(*t.leaf);
         Affine2D moved = t.leaf->WorldMatrix();
         t.grand->SetLocalPosition({0, 0, 0});
         EXPECT_EQ(t.leaf->WorldMatrix().tx, moved.tx) << "no longer under Grand";
         EXPECT_EQ(t.leaf->WorldMatrix().ty, moved.ty) << "no longer under Grand";
     }},
    {"PartlyReadChainThenParentTurns",
     [](Tree& t, TestEngine&) {
         t.grand->SetLocalPosition({-10, 10, 0});
         ExpectCurrentPlacement(*t.child);  // Grand, Parent, Child read anew; Leaf and Sibling not
         t.parent->SetLocalRotation({0, 0, 200});
     }},
    {"LeafReadBetweenMovesOfTwoAncestors",
     [](Tree& t, TestEngine&) {
         t.child->SetLocalPosition({50, 0, 0});
         ExpectCurrentPlacement(*t.leaf);
         t.grand->SetLocalScale(3);
     }},
    {"RootMovesToThePersistentSceneAndOn",
     [](Tree& t, TestEngine& game) {
         game->MarkPersistent(*t.child);
         ASSERT_EQ(t.grand->GetScene(), game->LoadedScenes().front());
         t.grand->SetLocalPosition({7, 7, 0});
     }},
    {"TweensMoveTheGrandparentAndTheChild",
     [](Tree& t, TestEngine& game) {
         game->Tweens().LocalMove(*t.grand, {400, 0, 0}, 0.1);
         game->Tweens().Rotate(*t.parent, {0, 0, 90}, 0.1);
         game->Tweens().MoveY(*t.child, 30, 0.2);
         game.Frames(3);
     }},
    {"SubtreeDestroyedAndBuiltAnewThenGrandparentTurns",
     [](Tree& t, TestEngine& game) {
         game->Destroy(t.child);
         game.Frames(1);
         ASSERT_EQ(t.parent->FindChild("Child"), nullptr);
         t.child = t.parent->CreateChild("Child");
         t.child->SetLocalPosition({5, 5, 2});
         t.child->SetLocalScale(0.5f);
         t.leaf = t.child->CreateChild("Leaf");
         t.leaf->SetLocalPosition({9, 2, 0});
         ExpectCurrentPlacement(*t.leaf);
         t.grand->SetLocalRotation({0, 0, 45});
     }},
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PlacementAfterChange : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementAfterChange, EveryNodeShowsItsCurrentPlacement) {
    TestEngine game;
    Tree tree;
    game.StartScene("Test", [&](Scene& s) { tree.Build(s); });
    for (Node* n : tree.All()) ExpectCurrentPlacement(*n);
    const PlacementCase& c = GetParam();
    Vec3 before = (tree.*c.watched)->WorldPosition();

    c.change(tree, game);

    for (Node* n : tree.All()) ExpectCurrentPlacement(*n);
    Vec3 now = (tree.*c.watched)->WorldPosition();
    if (c.moves) {
        EXPECT_GT(std::fabs(now.x - before.x) + std::fabs(now.y - before.y), 1e-2)
            << "the change must move the watched node, else the case shows nothing";
    } else {
        EXPECT_NEAR(now.x, before.x, 1e-3);
        EXPECT_NEAR(now.y, before.y, 1e-3);
        EXPECT_NEAR(now.z, before.z, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, PlacementAfterChange, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

// World positions written right after an ancestor moved, with no read between: the write must
// use the ancestor's new placement, so the node lands exactly where it was sent.
TEST(NodePlacement, WorldPositionWrittenUnderAMovedAncestorLandsOnTheTarget) {
    TestEngine game;
    Tree tree;
    game.StartScene("Test", [&](Scene& s) { tree.Build(s); });
    for (Node* n : tree.All()) ExpectCurrentPlacement(*n);

    tree.grand->SetLocalPosition({-250, 400, 0});
    tree.grand->SetLocalRotation({0, 0, 75});
    tree.child->SetWorldPosition({12, -34, 5});
    EXPECT_NEAR(tree.child->WorldPosition().x, 12, 1e-3);
    EXPECT_NEAR(tree.child->WorldPosition().y, -34, 1e-3);
    EXPECT_NEAR(tree.child->WorldPosition().z, 5, 1e-5);
    ExpectCurrentPlacement(*tree.leaf);

    tree.parent->SetLocalScale(4);
    Template card("Card", [](Node& root) { root.CreateChild("Face")->SetLocalPosition({3, 0, 0}); });
    Node* copy = game->Instantiate(card, tree.parent, Vec3{-60, 80, 0}, Vec3{0, 0, 10});
    EXPECT_NEAR(copy->WorldPosition().x, -60, 1e-3);
    EXPECT_NEAR(copy->WorldPosition().y, 80, 1e-3);
    EXPECT_NEAR(copy->WorldRotationZ(), 10, 1e-4);
    ExpectCurrentPlacement(*copy->FindChild("Face"));
    ExpectCurrentPlacement(*tree.leaf);
}

// Taps find a node where it is now: hit testing reads the same kept matrices.
TEST(NodePlacement, TapsFollowANodeMovedByItsGrandparent) {
    TestEngine game;
    Node *grand = nullptr, *button = nullptr;
    game.StartScene("Test", [&](Scene& s) {
        grand = s.CreateRoot("Grand");
        Node* panel = grand->CreateChild("Panel");
        panel->SetLocalPosition({100, 0, 0});
        button = panel->CreateChild("Button");
        button->SetCatchesTaps(true);
        button->SetSize({40, 40});
    });
    // World (0, 0) is pixel (540, 960); one world unit is one pixel.
    ASSERT_EQ(game->HitTest({540 + 100, 960}), button);
    grand->SetLocalPosition({0, 300, 0});
    EXPECT_EQ(game->HitTest({540 + 100, 960}), nullptr);
    EXPECT_EQ(game->HitTest({540 + 100, 960 + 300}), button);
    grand->SetLocalScale(0);
    EXPECT_EQ(game->HitTest({540 + 100, 960 + 300}), nullptr) << "squeezed to nothing";
    grand->SetLocalScale(2);
    EXPECT_EQ(game->HitTest({540 + 200 + 30, 960 + 300}), button) << "twice the size, twice as far";
}

}  // namespace
