/*
 * Exercises the engine's node tree from outside: loading scenes, naming and ordering nodes,
 * copying templates, keeping placement, single instances and taps. A test creates its own engine,
 * builds a small scene through a callback that stores raw node pointers, and then acts on those
 * nodes. Scene changes, destruction and queued taps take effect only when a frame runs, so the
 * tests advance one before looking at the result. Pointers into a scene are good only while their
 * node lives, which is why a Weak handle is used where a node may vanish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SingleInstance.h"
#include "platform/Template.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// The smallest behaviour that can be told apart from another one, by its value.
class Marker : public Behaviour {
    DECK_BEHAVIOUR(Marker, Behaviour)
public:
    int value = 0;
};

// Adds nothing of its own; it exists to show that a search for Marker also finds a subclass.
class SpecialMarker : public Marker {
    DECK_BEHAVIOUR(SpecialMarker, Marker)
};

TEST(Scenes, LoadByNameOrPositionHappensAtTheEndOfTheFrame) {
    TestEngine game;
    // Positions follow the order of registration from zero, so "First" is 0 and "Second" is 1.
    game->RegisterScene("First", [](Scene& s) { s.CreateRoot("A"); });
    game->RegisterScene("Second", [](Scene& s) { s.CreateRoot("B"); });
    game->LoadSceneNow("First");
    ASSERT_EQ(game->ActiveScene()->Name(), "First");
    // A Weak handle can be tested after its node is gone, where a raw pointer would dangle.
    Weak<Node> a(game->ActiveScene()->FindRoot("A"));

    // True means only that the request was accepted. The current scene stays active until the
    // frame ends, so code running in that frame keeps its nodes.
    EXPECT_TRUE(game->LoadScene(1));
    EXPECT_EQ(game->ActiveScene()->Name(), "First");
    game.Frames(1);
    EXPECT_EQ(game->ActiveScene()->Name(), "Second");
    EXPECT_EQ(game->ActiveScene()->BuildIndex(), 1);
    EXPECT_FALSE(a);

    EXPECT_TRUE(game->LoadScene("First"));
    game.Frames(1);
    EXPECT_EQ(game->ActiveScene()->Name(), "First");
}

TEST(Scenes, UnknownSceneWritesOneErrorAndKeepsTheCurrentOne) {
    TestEngine game;
    game->RegisterScene("Only", [](Scene& s) { s.CreateRoot("A"); });
    game->LoadSceneNow("Only");
    LogCapture log;
    EXPECT_FALSE(game->LoadScene("Missing"));
    EXPECT_FALSE(game->LoadScene(7));
    // Runs a frame to prove that the refused requests left nothing pending.
    game.Frames(1);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(game->ActiveScene()->Name(), "Only");
    EXPECT_NE(game->ActiveScene()->FindRoot("A"), nullptr);
}

TEST(Scenes, PersistentObjectsSurviveSceneLoadsAndComeFirst) {
    TestEngine game;
    Node* keeper = nullptr;
    // The callback runs again on the second load and then points keeper at the new node, so only
    // the Weak handle taken after the first load still tracks the original.
    game->RegisterScene("Game", [&](Scene& s) {
        s.CreateRoot("Field");
        Node* holder = s.CreateRoot("Holder");
        keeper = holder->CreateChild("Keeper");
        keeper->AddBehaviour<Marker>();
    });
    game->LoadSceneNow("Game");
    Weak<Node> weakKeeper(keeper);
    // Marking a child carries its whole tree along: the path shows that Holder moved too, not
    // Keeper alone.
    game->MarkPersistent(*keeper);
    EXPECT_EQ(keeper->Path(), "Persistent/Holder/Keeper");
    // Loading the same scene again builds a second Holder and Keeper beside the persistent pair,
    // and only the first part of the path tells them apart.
    game->LoadScene("Game");
    game.Frames(1);
    ASSERT_TRUE(weakKeeper);
    std::vector<std::string> order;
    game->ForEachNode([&](Node& n) { order.push_back(n.Path()); }, false);
    EXPECT_EQ(order, (std::vector<std::string>{"Persistent/Holder", "Persistent/Holder/Keeper", "Game/Field",
                                               "Game/Holder", "Game/Holder/Keeper"}));
}

TEST(Scenes, PathsCountSameNamedSiblings) {
    TestEngine game;
    Node *first = nullptr, *second = nullptr, *other = nullptr, *third = nullptr;
    game.StartScene("GameScene", [&](Scene& s) {
        Node* field = s.CreateRoot("Field");
        first = field->CreateChild("Card");
        // Placed between the cards to show that the number counts siblings of the same name, not
        // positions: the next card is the third child but is called Card[1].
        other = field->CreateChild("Other");
        second = field->CreateChild("Card");
        third = field->CreateChild("Card");
    });
    EXPECT_EQ(first->Path(), "GameScene/Field/Card");
    EXPECT_EQ(other->Path(), "GameScene/Field/Other");
    EXPECT_EQ(second->Path(), "GameScene/Field/Card[1]");
    EXPECT_EQ(third->Path(), "GameScene/Field/Card[2]");
}

TEST(Scenes, ASiblingMovedToAPlaceKeepsTheOthersInOrder) {
    TestEngine game;
    Node* field = nullptr;
    game.StartScene("GameScene", [&](Scene& s) {
        field = s.CreateRoot("Field");
        for (const char* name : {"A", "B", "C", "D"}) field->CreateChild(name);
    });
    auto order = [&] {
        std::string names;
        for (const auto& child : field->Children()) names += child->Name();
        return names;
    };
    struct Case {
        std::string node;
        std::size_t index;
        std::string expected;
    };
    // The cases build on each other, each starting from the order the last one left. The index
    // applies after the node is taken out: A to 2 in ABCD leaves BCD and gives BCAD. An index past
    // the end, such as 99, puts the node last.
    for (const Case& c : std::vector<Case>{{"A", 2, "BCAD"}, {"A", 0, "ABCD"}, {"D", 0, "DABC"},
                                           {"B", 99, "DACB"}, {"C", 1, "DCAB"}, {"A", 1, "DACB"}}) {
        field->FindChild(c.node)->SetSiblingIndex(c.index);
        EXPECT_EQ(order(), c.expected) << c.node << " to " << c.index;
    }
    EXPECT_EQ(field->FindChild("C")->Path(), "GameScene/Field/C");
    EXPECT_EQ(field->FindChild("C")->SiblingIndex(), 2u);
}

TEST(Templates, CopyIsBuiltUnderItsParentAtThePlaceGiven) {
    // The template and the count its build writes come before the engine, so they outlive its copies.
    int built = 0;
    // The callback builds the copy's content, and it runs once for each Instantiate call.
    Template cardTemplate("Card", [&](Node& root) {
        ++built;
        root.SetLocalScale(0.5f);
        root.CreateChild("Face")->AddBehaviour<SpecialMarker>()->value = 7;
    });
    TestEngine game;
    Node* parent = nullptr;
    game.StartScene("Test", [&](Scene& s) {
        parent = s.CreateRoot("Parent");
        parent->SetLocalPosition({100, 0, 0});
    });
    // The position is given in world units: with the parent at x = 100, world 300 becomes local
    // 200.
    Node* copy = game->Instantiate(cardTemplate, parent, Vec3{300, 200, 0}, Vec3{0, 0, 45});
    EXPECT_EQ(built, 1);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Name(), "Card");
    EXPECT_EQ(copy->WorldPosition(), (Vec3{300, 200, 0}));
    EXPECT_EQ(copy->LocalPosition(), (Vec3{200, 200, 0}));
    EXPECT_FLOAT_EQ(copy->WorldRotationZ(), 45);
    EXPECT_EQ(copy->LocalScale(), Vec3::Uniform(0.5f));
    Node* face = copy->FindChild("Face");
    ASSERT_NE(face, nullptr);
    // The node holds a SpecialMarker, yet asking for its base class finds it.
    ASSERT_NE(face->GetBehaviour<Marker>(), nullptr) << "a base class finds its subclass";
    EXPECT_EQ(face->GetBehaviour<Marker>()->value, 7);
    EXPECT_TRUE(face->GetBehaviour<Marker>()->IsKind("Marker"));
    EXPECT_FALSE(face->GetBehaviour<Marker>()->IsKind("Other"));
    // The search starts at the node itself and goes upwards. The copy does not see the marker on
    // its child, while Face finds its own.
    EXPECT_EQ(copy->GetBehaviourInParents<Marker>(), nullptr);
    EXPECT_EQ(face->GetBehaviourInParents<Marker>(), face->GetBehaviour<Marker>());
}

TEST(Placement, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    TestEngine game;
    Node *a = nullptr, *b = nullptr, *item = nullptr;
    game.StartScene("Test", [&](Scene& s) {
        a = s.CreateRoot("A");
        a->SetLocalPosition({100, 50, 0});
        b = s.CreateRoot("B");
        b->SetLocalPosition({-200, 300, 0});
        // Turned and doubled in size, so keeping the item's world placement takes a change to its
        // local position, rotation and scale together.
        b->SetLocalRotation({0, 0, 90});
        b->SetLocalScale(2);
        item = a->CreateChild("Item");
        item->SetLocalPosition({10, 20, 0});
    });
    // The parent is neither turned nor scaled, so the positions simply add up: 100 + 10 and 50 +
    // 20.
    Vec3 world = item->WorldPosition();
    EXPECT_EQ(world, (Vec3{110, 70, 0}));
    item->SetParent(b);
    EXPECT_EQ(item->Parent(), b);
    EXPECT_NEAR(item->WorldPosition().x, world.x, 1e-3);
    EXPECT_NEAR(item->WorldPosition().y, world.y, 1e-3);
    EXPECT_NEAR(item->WorldRotationZ(), 0, 1e-4);
    EXPECT_NEAR(item->WorldScale().x, 1, 1e-6);
    // Under a parent of scale 2 the item needs a local scale of 0.5 to keep its world scale of 1.
    // The tolerances allow for rounding in the rotation.
    EXPECT_NEAR(item->LocalScale().x, 0.5, 1e-6);

    // Without a parent the local values are the world values.
    item->SetParent(nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_NEAR(item->LocalPosition().x, world.x, 1e-3);
    EXPECT_NEAR(item->LocalPosition().y, world.y, 1e-3);

    // With false the local x of 110 is kept, so the item moves by its new parent's offset to world
    // x = 210.
    item->SetParent(a, false);
    EXPECT_NEAR(item->LocalPosition().x, world.x, 1e-3) << "local values kept";
    EXPECT_NEAR(item->WorldPosition().x, world.x + 100, 1e-3);
}

TEST(SingleInstances, FirstWinsKeepsTheFirstUntilItIsDestroyedNewestWinsReplaces) {
    TestEngine game;
    Marker *first = nullptr, *second = nullptr;
    game.StartScene("Test", [&](Scene& s) {
        first = s.CreateRoot("First")->AddBehaviour<Marker>();
        second = s.CreateRoot("Second")->AddBehaviour<Marker>();
    });
    EXPECT_TRUE(SingleInstance<Marker>::RegisterFirstWins(first));
    EXPECT_FALSE(SingleInstance<Marker>::RegisterFirstWins(second));
    EXPECT_EQ(SingleInstance<Marker>::Get(), first);
    // Destroying the holder's node empties the slot once the frame has run, and only then can the
    // second one register.
    game->Destroy(&first->GetNode());
    game.Frames(1);
    EXPECT_EQ(SingleInstance<Marker>::Get(), nullptr);
    EXPECT_TRUE(SingleInstance<Marker>::RegisterFirstWins(second));

    Marker* third = game->ActiveScene()->CreateRoot("Third")->AddBehaviour<Marker>();
    SingleInstance<Marker>::RegisterNewestWins(third);
    EXPECT_EQ(SingleInstance<Marker>::Get(), third);
    // The slot is reached through static calls and not through the engine, so it is emptied here
    // to keep this marker out of later tests.
    SingleInstance<Marker>::Clear();
}

TEST(Taps, GoToTheNearestHandlerAboveTheTopmostHitNode) {
    struct Handler : Behaviour {
        // Points at the test's own list and has no default, so it must be set before the first tap
        // arrives.
        std::vector<std::string>* hits;
        bool HandlesTaps() const override { return true; }
        void OnTap(Node& hit) override { hits->push_back(GetNode().Name() + "<-" + hit.Name()); }
    };
    TestEngine game;
    std::vector<std::string> hits;
    Node *lower = nullptr, *upper = nullptr, *hidden = nullptr;
    game.StartScene("Test", [&](Scene& s) {
        Node* mover = s.CreateRoot("Mover");
        mover->AddBehaviour<Handler>()->hits = &hits;
        lower = mover->CreateChild("Lower");
        lower->SetCatchesTaps(true);
        lower->SetSize({200, 200});
        upper = mover->CreateChild("Upper");
        upper->SetCatchesTaps(true);
        // Upper covers x from 0 to 100 and Lower from -100 to 100. They overlap on the right,
        // where the later sibling lies on top.
        upper->SetLocalPosition({50, 0, 0});
        upper->SetSize({100, 100});
        hidden = mover->CreateChild("Hidden");
        hidden->SetCatchesTaps(true);
        // A scale of zero leaves the node no area to hit, although it catches taps and is the last
        // sibling.
        hidden->SetLocalScale(0);
    });
    // World units are pixels of the 1080 x 1920 screen, centred: world (0, 0) is pixel (540, 960).
    EXPECT_EQ(game->HitTest({540 + 60, 960}), upper);
    EXPECT_EQ(game->HitTest({540 - 60, 960}), lower);
    EXPECT_EQ(game->HitTest({10, 10}), nullptr);
    // One tap goes through the hit test and the other names its node directly. Both are handled in
    // the same frame, in the order queued.
    game->GetInput().QueueTapAt({540 + 60, 960});
    game->GetInput().QueueTapOn(lower);
    game.Frames(1);
    // Neither hit node has a handler, so both taps climb to Mover, which is still told which node
    // was hit.
    EXPECT_EQ(hits, (std::vector<std::string>{"Mover<-Upper", "Mover<-Lower"}));
}

}  // namespace
