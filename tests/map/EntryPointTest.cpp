// The entry screen's actions: on to the map without a sound, and links opened outside the game,
// web addresses only.
#include "map/EntryPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"
#include "tests/map/MapTestSupport.h"

namespace map {

namespace {

using testing_support::TestEngine;
namespace names = shell::scene_names;

struct EntryScene {
    TestEngine game;
    EntryPoint* entry = nullptr;
    // The other scenes are registered before the start so that the map exists as a target; the
    // entry scene is left out because StartScene brings its own builder.
    EntryScene() {
        map_test::RegisterOtherScenes(game.engine(), names::Entry);
        game.StartScene(std::string(names::Entry), [this](platform::Scene& scene) {
            // An audio manager that can play "Click" stands in the scene, so the silence checked
            // below comes from the button and not from a missing sound.
            map_test::AddClickAudio(scene);
            entry = scene.CreateRoot("Entry")->AddBehaviour<EntryPoint>();
        });
        game.Frames(1);
    }
};

TEST(EntryPoint, TheMapButtonLoadsTheMapWithoutASound) {
    EntryScene scene;
    scene.entry->LoadMapScene();
    EXPECT_TRUE(map_test::Heard(scene.game.engine()).empty());
    EXPECT_TRUE(map_test::FeltTics(scene.game.engine()).empty());
    // The change of scene is asked for by the call and seen after the next frame, so a frame runs
    // before the name is read.
    scene.game.Frames(1);
    EXPECT_EQ(scene.game->ActiveScene()->Name(), names::Map);
}

TEST(EntryPoint, WebAddressesAreOpenedAndAnythingElseIsRefusedWithAnErrorLine) {
    EntryScene scene;
    platform::LogCapture log;
    scene.entry->OpenLing("https://deckheroes.example.com/");
    scene.entry->OpenLing("http://example.org/a?b=c");
    EXPECT_TRUE(log.Errors().empty());
    // Two other schemes, a script, a web scheme with no host behind it, and no text.
    for (const char* refused : {"ftp://example.com/", "file:///etc/passwd", "javascript:alert(1)", "https://", ""})
        scene.entry->OpenLing(refused);
    // The log is not cleared between calls: five refusals, one line each.
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_EQ(scene.game->Links().TakeOpened(),
              (std::vector<std::string>{"https://deckheroes.example.com/", "http://example.org/a?b=c"}));
}

}  // namespace
}  // namespace map
