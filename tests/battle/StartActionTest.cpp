// The start of a level: a tap on the start window plays its "Close" state and raises Clicked,
// which the start action passes on to the startable objects in list order while it is enabled.
#include "battle/StartAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/StartWindow.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Animator.h"
#include "support/TestEngine.h"

namespace battle {
namespace {

// A startable object that writes its name into a list owned by the test. The recorders share one
// list, so its contents show both who was started and in which order. The tests build a scene with
// such recorders, a window and the start action, tap the window, and compare the list.
class StartRecorder : public platform::Behaviour, public IStartable {
    DECK_BEHAVIOUR(StartRecorder, platform::Behaviour)
public:
    StartRecorder(std::string name, std::vector<std::string>* started) : _name(std::move(name)), _started(started) {}
    void StartGameAction() override { _started->push_back(_name); }

private:
    std::string _name;
    // Borrowed from the test fixture, which must outlive the recorder.
    std::vector<std::string>* _started;
};

class StartActionTest : public ::testing::Test {
protected:
    // The window (with an animator unless told otherwise), the action and three listed objects,
    // the middle one without a startable behaviour.
    void Build(bool withAnimator = true) {
        _engine.StartScene("GameScene", [this, withAnimator](platform::Scene& scene) {
            auto* windowNode = scene.CreateRoot("StartWindow");
            // The window's node has to catch taps, or the tap queued by TapWindow would not reach
            // it.
            windowNode->SetCatchesTaps(true);
            if (withAnimator) {
                // The animator goes on the node before the window behaviour does, so the window
                // can find it on its own object.
                auto* animator = windowNode->AddBehaviour<platform::Animator>();
                animator->AddState("Close", platform::AnimatorState{0.3f, platform::Vec3::Uniform(0)});
            }
            _window = windowNode->AddBehaviour<StartWindow>();
            auto* first = scene.CreateRoot("First");
            first->AddBehaviour<StartRecorder>("first", &_started);
            auto* plain = scene.CreateRoot("Plain");
            auto* second = scene.CreateRoot("Second");
            second->AddBehaviour<StartRecorder>("second", &_started);
            _action = scene.CreateRoot("StartAction")->AddBehaviour<StartAction>();
            _action->_startWindow = _window;
            // The plain node sits between the two recorders, so a run that stopped at an object
            // without a startable behaviour would miss "second".
            _action->_startableObjects = {first, plain, second};
        });
    }
    // A queued tap takes effect when input is processed, so one frame has to pass before the
    // result can be read.
    void TapWindow() {
        _engine->GetInput().QueueTapOn(&_window->GetNode());
        _engine.Frames(1);
    }

    testing_support::TestEngine _engine;
    StartWindow* _window = nullptr;
    StartAction* _action = nullptr;
    std::vector<std::string> _started;
};

TEST_F(StartActionTest, TapOnWindowClosesItAndStartsTheStartablesInOrder) {
    Build();
    ASSERT_NE(_window->GetAnimator(), nullptr) << "found on the window's own object";
    int clicked = 0;
    // A second listener beside the start action counts how often one tap raises Clicked.
    _window->Clicked.Subscribe([&] { ++clicked; });
    TapWindow();
    EXPECT_EQ(_window->GetAnimator()->State(), "Close");
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(_started, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StartActionTest, DisabledActionNoLongerListens) {
    Build();
    _action->SetEnabled(false);
    TapWindow();
    EXPECT_TRUE(_started.empty());
    // The second tap goes to a window that was already tapped, and it still raises Clicked. Each
    // name appears once, so the tap made while disabled was not kept for later and enabling added
    // a single subscription.
    _action->SetEnabled(true);
    TapWindow();
    EXPECT_EQ(_started, (std::vector<std::string>{"first", "second"})) << "subscribed once again, not twice";
}

TEST_F(StartActionTest, WindowWithoutAnimatorStillRaisesClicked) {
    Build(false);
    EXPECT_EQ(_window->GetAnimator(), nullptr);
    TapWindow();
    EXPECT_EQ(_started, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StartActionTest, EmptyListStartsNothing) {
    Build();
    _action->_startableObjects.clear();
    // Called directly rather than through a tap, so no frame is needed: the "Close" state is set
    // by the time the call returns.
    _window->CloseOnClick();
    EXPECT_TRUE(_started.empty());
    EXPECT_EQ(_window->GetAnimator()->State(), "Close");
}

}  // namespace

}  // namespace battle
