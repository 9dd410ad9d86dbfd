// The start screen's swap on the first press and the background cycler, in virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ConsentFormPanel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "results/BackgroundChanger.h"
#include "results/GameStartScreen.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace results {
namespace {

using platform::Node;
using testing_support::TestEngine;

// A title group to hide and a menu to show (starting at zero scale).
struct StartScene {
    TestEngine game;
    GameStartScreen* screen = nullptr;
    Node* title = nullptr;
    Node* menu = nullptr;

    // The screen gets both groups before its first frame runs. A test then starts with the menu at
    // scale 0 and the title at scale 1, so a change of either scale is the sign of a swap.
    StartScene() {
        game.StartScene(std::string(shell::scene_names::Entry), [this](platform::Scene& scene) {
            Node* root = scene.CreateRoot("Start");
            screen = root->AddBehaviour<GameStartScreen>();
            title = root->CreateChild("Title");
            menu = root->CreateChild("Menu");
            menu->SetLocalScale(0);
            screen->_objectsForEnable.emplace_back(menu);
            screen->_objectsForDisable.emplace_back(title);
        });
        game.Frames(1);
    }
    // Queues the press and runs one frame so that the screen can read it. Frame counts in the
    // tests start after that frame.
    void Press() {
        game->GetInput().QueuePointerDown();
        game.Frames(1);
    }
};

TEST(GameStartScreen, TheFirstPressSwapsTheGroupsByScaleAfterHalfASecond) {
    StartScene scene;
    scene.game.Seconds(2);
    EXPECT_EQ(scene.title->LocalScale().x, 1) << "nothing happens before a press";
    scene.Press();
    // Thirty frames are half a second at 60 a second: the wait is over but nothing has moved yet.
    // Fifteen more catch the swap midway and the last fifteen end it, 60 frames after the press.
    scene.game.Frames(30);
    EXPECT_EQ(scene.menu->LocalScale().x, 0);
    EXPECT_EQ(scene.title->LocalScale().x, 1);
    scene.game.Frames(15);
    EXPECT_GT(scene.menu->LocalScale().x, 0);
    EXPECT_LT(scene.title->LocalScale().x, 1);
    scene.game.Frames(15);
    EXPECT_EQ(scene.menu->LocalScale(), platform::Vec3::One());
    EXPECT_EQ(scene.title->LocalScale(), platform::Vec3{});
    EXPECT_TRUE(scene.title->ActiveSelf()) << "hidden by scale only";
}

TEST(GameStartScreen, ASecondPressDuringOrAfterTheSwapChangesNothing) {
    StartScene scene;
    scene.Press();
    scene.game.Frames(40);  // the tweens are running
    scene.Press();
    // The second press used up a frame itself, so 40 + 1 + 19 = 60 frames have passed since the
    // first. A swap restarted by the second press would still be running here.
    scene.game.Frames(19);
    EXPECT_EQ(scene.menu->LocalScale(), platform::Vec3::One()) << "the swap ends when the first press said";
    // Half scale is a value that no finished swap leaves behind, so a new swap would show as a
    // change within the two seconds.
    scene.menu->SetLocalScale(0.5f);
    scene.Press();
    scene.game.Seconds(2);
    EXPECT_EQ(scene.menu->LocalScale().x, 0.5f) << "a press after the swap starts no new one";
}

// Changes the background `calls` times and returns the picture shown after each change.
std::vector<std::string> Cycle(std::vector<std::string> pictures, int calls, int start = 0) {
    TestEngine game;
    BackgroundChanger* changer = nullptr;
    std::vector<platform::Image*> images;
    game.StartScene(std::string(shell::scene_names::Entry), [&](platform::Scene& scene) {
        Node* root = scene.CreateRoot("Backgrounds");
        changer = root->AddBehaviour<BackgroundChanger>();
        for (int i = 0; i < 2; ++i) {
            // Both images begin with a picture that is not in the lists, which shows that an empty
            // list leaves them alone.
            images.push_back(root->CreateChild("Back")->AddBehaviour<platform::Image>("start"));
            changer->_backgrounds.emplace_back(images.back());
        }
        changer->_backgroundSprites = pictures;
        // The first change shows the picture after this number: with three pictures, start 2 wraps
        // round to index 0.
        changer->_currentBackNumber = start;
    });
    std::vector<std::string> shown;
    for (int i = 0; i < calls; ++i) {
        changer->ChangeBackground();
        EXPECT_EQ(images[0]->Picture(), images[1]->Picture()) << "every image shows the same picture";
        shown.push_back(images[0]->Picture());
    }
    return shown;
}

// A press that answers the consent form over the start screen is the form's, not the start
// screen's: only the next press, on the screen itself, opens the menu.
TEST(GameStartScreen, APressTakenByThePanelOverTheGameDoesNotCount) {
    StartScene scene;
    auto& form = platform::ConsentFormPanel::Open(scene.game.engine(), 1200, [](platform::ConsentFormPanel::Choice) {});
    scene.game->GetInput().QueueTapAt({540, 300});  // on the form's dim, away from its card
    // A swap is over one second after its press, so two seconds would reveal a press that got past
    // the form.
    scene.game.Seconds(2);
    EXPECT_EQ(scene.menu->LocalScale().x, 0) << "the form took the press";
    form.Choose(platform::ConsentFormPanel::Choice::DoNotConsent);
    // The form must be gone before the next tap. That tap lands on the same point as the first, so
    // the form is what makes the difference.
    scene.game.Frames(2);
    scene.game->GetInput().QueueTapAt({540, 300});
    scene.game.Seconds(1.5);
    EXPECT_EQ(scene.menu->LocalScale(), platform::Vec3::One()) << "with the form gone the press is the screen's";
}

TEST(BackgroundChanger, ShowsTheNextPictureOnEveryImageAndWrapsRound) {
    EXPECT_EQ(Cycle({"a", "b", "c"}, 4), (std::vector<std::string>{"b", "c", "a", "b"}));
    EXPECT_EQ(Cycle({"a"}, 3), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_EQ(Cycle({"a", "b", "c"}, 2, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Cycle({}, 2), (std::vector<std::string>{"start", "start"})) << "no pictures: nothing changes";
}

}  // namespace
}  // namespace results
