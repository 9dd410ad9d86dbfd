// The order in which the engine calls behaviours, written down in docs/architecture.md.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

using Journal = std::vector<std::string>;

// Writes every callback it receives into a shared journal as "name:Callback".
class Recorder : public Behaviour {
    DECK_BEHAVIOUR(Recorder, Behaviour)
public:
    Recorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    std::function<void()> onFrame;

    void OnCreated() override { Note("Created"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    // The entry is written before the hook runs, so whatever the hook sets off is journalled after
    // this behaviour's own Frame, as in "P:Frame", "P:Disabled".
    void OnFrame() override {
        Note("Frame");
        if (onFrame) onFrame();
    }
    void OnAfterFrame() override { Note("AfterFrame"); }
    void OnDestroyed() override { Note("Destroyed"); }

private:
    void Note(const char* what) { _journal.push_back(_name + ":" + what); }
    Journal& _journal;
    std::string _name;
};

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, which records the last OnDestroyed calls
    TestEngine game;
    Node* parent = nullptr;
    Node* child = nullptr;

    // P sits on the root and C on its child, so P comes first in scene order; tests that act from
    // P's OnFrame rely on C's turn still being ahead.
    void StartParentAndChild() {
        game.StartScene("Test", [this](Scene& scene) {
            parent = scene.CreateRoot("Parent");
            parent->AddBehaviour<Recorder>(journal, "P");
            child = parent->CreateChild("Child");
            child->AddBehaviour<Recorder>(journal, "C");
        });
    }
    // Hands over the entries since the last call and leaves the journal empty, so each check sees
    // only what the steps before it caused. A bare call drops entries the test does not look at.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, SceneStartRunsCreatedThenEnabledPerBehaviourInSceneOrder) {
    StartParentAndChild();
    EXPECT_EQ(Take(), (Journal{"P:Created", "P:Enabled", "C:Created", "C:Enabled"}));
}

// Each phase passes over both behaviours before the next begins, so C has had its OnFirstFrame
// when P's first OnFrame runs. The second frame shows that OnFirstFrame is not repeated.
TEST_F(LifecycleTest, FirstFrameComesBeforeEveryFrameCallOfThatFrame) {
    StartParentAndChild();
    Take();
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"P:FirstFrame", "C:FirstFrame", "P:Frame", "C:Frame", "P:AfterFrame", "C:AfterFrame"}));
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"P:Frame", "C:Frame", "P:AfterFrame", "C:AfterFrame"}));
}

// Destroying P takes its child along. C loses its OnFrame in this very frame although its node
// still exists, and neither gets OnAfterFrame. Both are disabled before either is destroyed,
// parent first each time.
TEST_F(LifecycleTest, DestroyedObjectGetsNoFurtherCallsAndLeavesAtTheEndOfTheFrame) {
    StartParentAndChild();
    game.Frames(1);
    Weak<Node> weakChild(child);
    parent->GetBehaviour<Recorder>()->onFrame = [&] {
        game->Destroy(parent);
        EXPECT_TRUE(weakChild) << "destroy is deferred to the end of the frame";
    };
    Take();
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"P:Frame", "P:Disabled", "C:Disabled", "P:Destroyed", "C:Destroyed"}));
    EXPECT_FALSE(weakChild);
    game.Frames(1);
    EXPECT_TRUE(Take().empty());
}

// S is created and enabled inside the Instantiate call, hence its entries between P:Frame and
// C:Frame. The running frame then passes it by, in OnAfterFrame too. From the next frame on it
// comes after C, being the later child of the same parent.
TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsInTheNextFrame) {
    StartParentAndChild();
    game.Frames(1);
    Template spawn("Spawned", [this](Node& root) { root.AddBehaviour<Recorder>(journal, "S"); });
    parent->GetBehaviour<Recorder>()->onFrame = [&] {
        game->Instantiate(spawn, parent);
        parent->GetBehaviour<Recorder>()->onFrame = nullptr;
    };
    Take();
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"P:Frame", "S:Created", "S:Enabled", "C:Frame", "P:AfterFrame", "C:AfterFrame"}));
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"S:FirstFrame", "P:Frame", "C:Frame", "S:Frame", "P:AfterFrame", "C:AfterFrame",
                               "S:AfterFrame"}));
}

TEST_F(LifecycleTest, ObjectCreatedInAFirstFrameStartsInTheNextFrameAlsoWhenNothingElseChanges) {
    // Starts in its first frame: the frame loop's list of behaviours waiting to start is quiet.
    class Spawner : public Behaviour {
    public:
        explicit Spawner(const Template& spawn) : _spawn(spawn) {}
        void OnFirstFrame() override { GetEngine().Instantiate(_spawn, &GetNode()); }

    private:
        // The template is a local of the test and goes before the fixture's engine does, so it may
        // be read only while the test body runs, as in the first frame here.
        const Template& _spawn;
    };
    Template spawn("Spawned", [this](Node& root) { root.AddBehaviour<Recorder>(journal, "S"); });
    // Spawner writes nothing to the journal, so the entries below are all S's. S appears while the
    // first-frame calls are being made and must not get its own until the next frame.
    game.StartScene("Test", [&](Scene& scene) { scene.CreateRoot("Root")->AddBehaviour<Spawner>(spawn); });
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"S:Created", "S:Enabled"}));
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"S:FirstFrame", "S:Frame", "S:AfterFrame"}));
}

// C itself is not switched off; its inactive parent holds it back. OnCreated runs all the same,
// SetActive calls OnEnabled and OnDisabled before it returns, and OnFirstFrame waits for the first
// frame in which C is active.
TEST_F(LifecycleTest, InactiveObjectIsCreatedButWaitsForActivationToEnableAndStart) {
    game.StartScene("Test", [this](Scene& scene) {
        parent = scene.CreateRoot("Parent");
        parent->SetActive(false);
        child = parent->CreateChild("Child");
        child->AddBehaviour<Recorder>(journal, "C");
    });
    game.Frames(2);
    EXPECT_EQ(Take(), (Journal{"C:Created"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"C:Enabled"}));
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"C:FirstFrame", "C:Frame", "C:AfterFrame"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"C:Disabled"}));
    game.Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsFramesAndIsEnabledAgainOnRequest) {
    StartParentAndChild();
    game.Frames(1);
    auto* recorder = child->GetBehaviour<Recorder>();
    Take();
    // Takes effect inside the call: C:Disabled is written before the frame starts, ahead of
    // P:Frame.
    recorder->SetEnabled(false);
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"C:Disabled", "P:Frame", "P:AfterFrame"}));
    recorder->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"C:Enabled"}));
}

TEST_F(LifecycleTest, BehaviourAddedToALiveNodeIsCreatedAtOnce) {
    StartParentAndChild();
    Take();
    child->AddBehaviour<Recorder>(journal, "Late");
    EXPECT_EQ(Take(), (Journal{"Late:Created", "Late:Enabled"}));
}

TEST_F(LifecycleTest, DelayedDestroyHappensAtTheFrameItIsDue) {
    StartParentAndChild();
    Weak<Node> weak(child);
    game->Destroy(child, 0.5);
    // The 0.5 s run out on the thirtieth frame, which fits a step of 1/60 s: after 29 frames about
    // 0.483 s have passed and the node must still be there.
    game.Frames(29);
    EXPECT_TRUE(weak);
    game.Frames(1);
    EXPECT_FALSE(weak);
    EXPECT_TRUE(parent->Children().empty());
}

TEST_F(LifecycleTest, ObjectSwitchedOffByAnEarlierBehaviourMissesTheRestOfTheFrame) {
    StartParentAndChild();
    game.Frames(2);  // the frame loop's list of behaviours is settled
    auto* parentRecorder = parent->GetBehaviour<Recorder>();
    parentRecorder->onFrame = [&] { child->SetActive(false); };
    Take();
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"P:Frame", "C:Disabled", "P:AfterFrame"}));
    // Switched on during the OnFrame pass, C gets no OnFrame in that pass, though its turn would
    // come after P's.
    parentRecorder->onFrame = [&] { child->SetActive(true); };
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"P:Frame", "C:Enabled", "P:AfterFrame", "C:AfterFrame"}))
        << "back on before the after-frame calls: it gets them";
    // The hook still calls SetActive(true), now on an active node: no second C:Enabled may appear.
    game.Frames(1);
    EXPECT_EQ(Take(), (Journal{"P:Frame", "C:Frame", "P:AfterFrame", "C:AfterFrame"}));
}

// Classes with some of the per-frame hooks: the frame loop calls only the hooks a class has.
class FrameOnly : public Behaviour {
public:
    explicit FrameOnly(Journal& journal) : _journal(journal) {}
    void OnFrame() override { _journal.push_back("FrameOnly:Frame"); }

protected:
    Journal& _journal;
};
class AfterFrameOnly : public Behaviour {
public:
    explicit AfterFrameOnly(Journal& journal) : _journal(journal) {}
    void OnAfterFrame() override { _journal.push_back("AfterFrameOnly:AfterFrame"); }

private:
    Journal& _journal;
};
class InheritsFrame : public FrameOnly {  // its OnFrame is its base's
public:
    using FrameOnly::FrameOnly;
};
class HidesItsHooks : public Behaviour {  // overrides, out of the engine's sight
public:
    explicit HidesItsHooks(Journal& journal) : _journal(journal) {}

private:
    // Private overrides are still reached through the virtual functions of Behaviour, so the hook
    // mask must count them: with a bit missing, the frame loop would pass the class by.
    void OnFrame() override { _journal.push_back("Hidden:Frame"); }
    void OnAfterFrame() override { _journal.push_back("Hidden:AfterFrame"); }
    Journal& _journal;
};
class NoFrameHooks : public Behaviour {
    void OnFirstFrame() override {}
};

TEST(FrameHooks, AreTheOverridesOfTheClassAndItsBasesBelowBehaviour) {
    constexpr std::uint8_t Frame = Behaviour::HasOnFrame, After = Behaviour::HasOnAfterFrame;
    static_assert(FrameHooksOf<Behaviour>() == 0);
    static_assert(FrameHooksOf<NoFrameHooks>() == 0);
    static_assert(FrameHooksOf<FrameOnly>() == Frame);
    static_assert(FrameHooksOf<InheritsFrame>() == Frame);
    static_assert(FrameHooksOf<AfterFrameOnly>() == After);
    static_assert(FrameHooksOf<HidesItsHooks>() == (Frame | After));
    static_assert(FrameHooksOf<Recorder>() == (Frame | After));
    Node node("Probe");
    Journal unused;
    // The same masks at run time, on a node outside any scene: each behaviour must report the
    // hooks of the class it was added as.
    EXPECT_EQ(node.AddBehaviour<InheritsFrame>(unused)->FrameHooks(), Frame);
    EXPECT_EQ(node.AddBehaviour<NoFrameHooks>()->FrameHooks(), 0);
}

TEST_F(LifecycleTest, EachFrameHookReachesTheBehavioursThatHaveItInSceneOrder) {
    game.StartScene("Test", [this](Scene& scene) {
        Node* root = scene.CreateRoot("Root");
        root->AddBehaviour<AfterFrameOnly>(journal);
        root->AddBehaviour<NoFrameHooks>();
        root->AddBehaviour<Recorder>(journal, "R");
        Node* below = root->CreateChild("Below");
        below->AddBehaviour<InheritsFrame>(journal);
        below->AddBehaviour<HidesItsHooks>(journal);
    });
    game.Frames(1);
    Take();
    game.Frames(1);
    // Within a phase the order is that of adding on a node, then the child node's. AfterFrameOnly
    // was added before R, so it leads the second phase though it has no part in the first.
    EXPECT_EQ(Take(), (Journal{"R:Frame", "FrameOnly:Frame", "Hidden:Frame", "AfterFrameOnly:AfterFrame",
                               "R:AfterFrame", "Hidden:AfterFrame"}));
}

}  // namespace
