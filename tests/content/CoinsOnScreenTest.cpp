// The coin counter survives scene changes but shows only in the scenes that add it: the map, the
// battle and the inventory; the splash and the entry screen show no purse, also after the map.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/GameSceneList.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "results/feedback/CoinsCounter.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace {

namespace scenes = shell::scenes;

TEST(CoinsOnScreen, TheSurvivingCounterShowsOnlyWhereAScenePutsIt) {
    testing_support::TestEngine engine;
    content::RegisterGameScenes(engine.engine());
    struct Visit {
        std::string_view scene;
        float scale;
    };
    const Visit visits[] = {{scenes::Map, 1},   {scenes::Entry, 0},     {scenes::Inventory, 1},
                            {scenes::Splash, 0}, {scenes::Game, 1},      {scenes::Entry, 0}};
    const results::CoinsCounter* first = nullptr;
    for (const Visit& visit : visits) {
        ASSERT_TRUE(engine->LoadSceneNow(std::string(visit.scene)));
        engine.Frames(2);
        const results::CoinsCounter* counter = results::CoinsCounter::Instance();
        ASSERT_NE(counter, nullptr) << visit.scene;
        if (!first) first = counter;
        EXPECT_EQ(counter, first) << "one counter for the whole run, " << visit.scene;
        EXPECT_EQ(counter->GetNode().LocalScale().x, visit.scale) << visit.scene;
    }
}

}  // namespace
