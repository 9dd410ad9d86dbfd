// A held game and what still runs under it: while a cover holds the game, a panel registered to
// take taps while held (the consent form) gets its taps, also where it lies over the cover, and
// the services' real-time answers keep coming; game-time posts, like the rest of the game, wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Counts the taps that reach its node.
class TapProbe : public Behaviour {
    DECK_BEHAVIOUR(TapProbe, Behaviour)
public:
    bool HandlesTaps() const override { return true; }
    void OnTap(Node&) override { ++taps; }
    int taps = 0;
};

class HoldGameTest : public ::testing::Test {
protected:
    HoldGameTest() {
        _engine.StartScene("Game", [this](Scene& scene) { _game = Probe(*scene.CreateRoot("Game"), 0); });
        _cover = Probe(*_engine->PersistentScene().CreateRoot("Cover"), 1100);
        _panel = Probe(*_engine->PersistentScene().CreateRoot("Panel"), 1200);
        _engine->HoldGameUnder(_cover->GetNode());
        _engine.Frames(1);
    }

    // An overlay node over the whole reference screen at `order`, counting its taps.
    static TapProbe* Probe(Node& node, int order) {
        node.SetLayer(DrawLayer::Overlay);
        node.SetSortingOrder(order);
        node.SetLocalPosition({540, 960, 0});
        node.SetSize({1080, 1920});
        node.SetCatchesTaps(true);
        return node.AddBehaviour<TapProbe>();
    }

    void TapScreen() {
        _engine->GetInput().QueueTapAt({540, 960});
        _engine.Frames(1);
    }

    testing_support::TestEngine _engine;
    TapProbe* _game = nullptr;
    TapProbe* _cover = nullptr;
    TapProbe* _panel = nullptr;
};

TEST_F(HoldGameTest, APanelThatTakesTapsWhileHeldIsAnsweredOverTheCover) {
    ASSERT_TRUE(_engine->GameHeld());
    TapScreen();
    EXPECT_EQ(_panel->taps, 0) << "not registered: a held game delivers nothing outside the cover";
    EXPECT_EQ(_cover->taps, 0) << "the panel is on top, so the tap hit the panel";

    _engine->TakeTapsWhileHeld(_panel->GetNode());
    TapScreen();
    EXPECT_EQ(_panel->taps, 1);
    EXPECT_TRUE(_engine->GameHeld()) << "the panel does not release the game";

    // Once the panel has gone, the cover on top takes the taps again; the game under it none.
    _engine->Destroy(&_panel->GetNode());
    _engine.Frames(1);
    TapScreen();
    EXPECT_EQ(_cover->taps, 1);
    EXPECT_EQ(_game->taps, 0);
}

TEST_F(HoldGameTest, RealTimePostsRunWhileHeldAndGameTimePostsWait) {
    std::vector<std::string> ran;
    _engine->Post(0.1, [&] { ran.push_back("real"); });
    _engine->Post(0, [&] { ran.push_back("game"); }, TimeKind::Game);
    _engine.Seconds(0.2);
    EXPECT_EQ(ran, std::vector<std::string>{"real"});

    _engine->Destroy(&_cover->GetNode());
    _engine.Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"real", "game"})) << "the game's own post runs once it goes on";
}

}  // namespace
}  // namespace platform
