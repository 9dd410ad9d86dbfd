// The end of a level: told once (the first call wins), the finishable objects in list order, the
// win or lose sound, and one interstitial request per ended level.
#include "battle/FinishAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FinishType.h"
#include "platform/AudioOutput.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "shell/AudioManager.h"
#include "shell/GoogleAdMobController.h"
#include "support/TestEngine.h"

namespace battle {
namespace {

// Records what it was told into a list shared by every recorder of the scene.
class FinishRecorder : public platform::Behaviour, public IFinishable {
    DECK_BEHAVIOUR(FinishRecorder, platform::Behaviour)
public:
    FinishRecorder(std::string name, std::vector<std::string>* told) : _name(std::move(name)), _told(told) {}
    void StartActionOnWin() override { _told->push_back(_name + ":win"); }
    void StartActionOnLose() override { _told->push_back(_name + ":lose"); }

private:
    std::string _name;
    std::vector<std::string>* _told;
};

// An advertising controller that counts the interstitials it is asked for.
class CountingAdController : public shell::GoogleAdMobController {
    DECK_BEHAVIOUR(CountingAdController, shell::GoogleAdMobController)
public:
    explicit CountingAdController(int* shown) : _shown(shown) {}
    void ShowInterstitialAd() override { ++*_shown; }

private:
    int* _shown;
};

std::vector<shell::Audio> EndSounds() {
    std::vector<shell::Audio> sounds;
    for (const char* name : {"Win", "Lose"}) {
        auto clip = std::make_shared<platform::AudioClip>(name, std::vector<float>(441, 0.1f));
        sounds.emplace_back(name, clip);
    }
    return sounds;
}

class FinishActionTest : public ::testing::Test {
protected:
    // A scene with the audio manager, an advertising controller (unless told otherwise), the
    // finish action and, when asked, three listed objects: a lose window stand-in, an object
    // without a finishable behaviour, a win window stand-in.
    FinishAction& Build(bool withObjects, bool withAds = true, const std::string& sceneName = "GameScene") {
        _engine.StartScene(sceneName, [this, withObjects, withAds](platform::Scene& scene) {
            scene.CreateRoot("Audio")->AddBehaviour<shell::AudioManager>(EndSounds(), std::vector<shell::Audio>{});
            if (withAds) scene.CreateRoot("Ads")->AddBehaviour<CountingAdController>(&_interstitials);
            _finish = scene.CreateRoot("Finish")->AddBehaviour<FinishAction>();
            if (!withObjects) return;
            auto* lose = scene.CreateRoot("LoseWindow");
            lose->AddBehaviour<FinishRecorder>("lose", &_told);
            auto* plain = scene.CreateRoot("Plain");
            auto* win = scene.CreateRoot("WinWindow");
            win->AddBehaviour<FinishRecorder>("win", &_told);
            _finish->_finishableObjects = {lose, plain, win};
        });
        return *_finish;
    }
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (auto& record : _engine->Audio().TakeHeard())
            if (!record.music) names.push_back(record.name);
        return names;
    }

    testing_support::TestEngine _engine;
    FinishAction* _finish = nullptr;
    std::vector<std::string> _told;
    int _interstitials = 0;
};

TEST_F(FinishActionTest, LoseThenWinOnlyTheLossCounts) {
    FinishAction& finish = Build(true);
    finish.Activate(FinishType::Lose);
    finish.Activate(FinishType::Win);
    _engine.Frames(1);
    EXPECT_EQ(_told, (std::vector<std::string>{"lose:lose", "win:lose"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Lose"}));
    EXPECT_EQ(_interstitials, 1);
    EXPECT_TRUE(finish.IsActivated());
}

TEST_F(FinishActionTest, WinTellsEveryFinishableInListOrderThenPlaysWin) {
    FinishAction& finish = Build(true);
    finish.Activate(FinishType::Win);
    EXPECT_EQ(_told, (std::vector<std::string>{"lose:win", "win:win"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(_interstitials, 1);
}

TEST_F(FinishActionTest, NoneEndsTheLevelSilentlyAndForGood) {
    FinishAction& finish = Build(true);
    finish.Activate(FinishType::None);
    EXPECT_TRUE(finish.IsActivated());
    finish.Activate(FinishType::Lose);
    finish.Activate(FinishType::Win);
    EXPECT_TRUE(_told.empty());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(_interstitials, 0);
}

TEST_F(FinishActionTest, EmptyListOnlySetsTheFlag) {
    FinishAction& finish = Build(false);
    finish.Activate(FinishType::Lose);
    EXPECT_TRUE(finish.IsActivated());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(_interstitials, 0);
    platform::Members members;
    finish.DescribeMembers(members);
    EXPECT_EQ(*members.Find("_isActivated"), true);
}

TEST_F(FinishActionTest, WithoutAdvertisingTheLevelStillEnds) {
    FinishAction& finish = Build(true, false);
    ASSERT_EQ(shell::GoogleAdMobController::instance(), nullptr);
    finish.Activate(FinishType::Lose);
    EXPECT_EQ(_told, (std::vector<std::string>{"lose:lose", "win:lose"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Lose"}));
}

// The newest controller takes the requests; one that went away (with its scene, or destroyed)
// is not asked again.
TEST_F(FinishActionTest, OnlyTheNewestLivingControllerIsAsked) {
    Build(true);
    _engine.Frames(1);
    int newer = 0;
    auto* newest = _engine->ActiveScene()->CreateRoot("NewAds")->AddBehaviour<CountingAdController>(&newer);
    _finish->Activate(FinishType::Win);
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(_interstitials, 0);

    _engine->Destroy(&newest->GetNode());
    _engine.Frames(1);
    EXPECT_EQ(shell::GoogleAdMobController::instance(), nullptr) << "the older one does not come back";
    FinishAction& next = Build(true, false, "NextScene");
    next.Activate(FinishType::Lose);
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(_interstitials, 0);
}

TEST_F(FinishActionTest, DestroyedListedObjectIsSkipped) {
    FinishAction& finish = Build(true);
    _engine->Destroy(_engine->ActiveScene()->FindRoot("LoseWindow"));
    _engine.Frames(1);
    finish.Activate(FinishType::Lose);
    EXPECT_EQ(_told, (std::vector<std::string>{"win:lose"}));
    EXPECT_EQ(_interstitials, 1);
}

}  // namespace

}  // namespace battle
