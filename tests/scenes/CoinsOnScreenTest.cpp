// The coin counter survives scene changes but shows only in the scenes that add it: the map, the
// battle and the inventory; the splash and the entry screen show no purse, also after the map.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "feedback/CoinsCounter.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "scenes/GameSceneList.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace {

namespace names = shell::scene_names;

TEST(CoinsOnScreen, TheSurvivingCounterShowsOnlyWhereAScenePutsIt) {
    testing_support::TestEngine engine;
    scenes::RegisterGameScenes(engine.engine());
    struct Visit {
        std::string_view scene;
        float scale;
    };
    const Visit visits[] = {{names::Map, 1},   {names::Entry, 0},     {names::Inventory, 1},
                            {names::Splash, 0}, {names::Game, 1},      {names::Entry, 0}};
    const feedback::CoinsCounter* first = nullptr;
    for (const Visit& visit : visits) {
        ASSERT_TRUE(engine->LoadSceneNow(std::string(visit.scene)));
        engine.Frames(2);
        const feedback::CoinsCounter* counter = feedback::CoinsCounter::Instance();
        ASSERT_NE(counter, nullptr) << visit.scene;
        if (!first) first = counter;
        EXPECT_EQ(counter, first) << "one counter for the whole run, " << visit.scene;
        EXPECT_EQ(counter->GetNode().LocalScale().x, visit.scale) << visit.scene;
    }
}

}  // namespace
