// "Load a copy" asks before it replaces anything: played with taps on the map, a good copy
// raises "Replace your progress?" and changes nothing yet; Cancel puts the question away and
// the progress stays as it is, Replace brings the copy back and starts the game again from the
// entry screen. While the question is up, the panel under it takes no tap. A file that is no
// good copy asks nothing: it is refused at once.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/KeptFile.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progress/ProgressCopy.h"
#include "progress/SavedProgress.h"
#include "shell/CopyButtons.h"
#include "shell/Notice.h"
#include "shell/SceneNames.h"
#include "shell/SettingsMenu.h"
#include "scenes/SettingsMenuScene.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

using platform::Node;
using progress::ProgressCopy;

ProgressCopy::Contents Now(platform::Engine& engine) { return ProgressCopy::Read(engine.Store(), engine.Prefs()); }

// The map with its settings menu open, the player's kept file at `path`.
struct OpenMenu {
    testing_support::TestEngine engine;
    shell::SettingsMenu* menu = nullptr;

    explicit OpenMenu(const std::filesystem::path& path) {
        engine->SetKept(std::make_unique<platform::KeptFile>(path));
        menu = scenes_testing::OpenWithSettingsMenu(engine, shell::scene_names::Map, {1080, 1920});
        if (!menu) return;
        menu->SwitchSettingsMenu();
        engine.Seconds(menu->_openTime + 0.1);
    }
    // A player's tap at the middle of the object at `path` ("MapScene/Settings/Copies/LoadCopyButton").
    void Tap(std::string_view path) {
        const Node* node = engine.NodeAt(path);
        ASSERT_NE(node, nullptr) << path;
        engine->GetInput().QueueTapAt(scenes_testing::ScreenBoxOf(engine.engine(), *node).Centre());
        engine.Seconds(0.3);
    }
    shell::CopyButtons* Buttons() {
        const Node* copies = engine.NodeAt("MapScene/Settings/Copies");
        return copies ? copies->GetBehaviour<shell::CopyButtons>() : nullptr;
    }
    bool QuestionUp() {
        const Node* question = engine.NodeAt("MapScene/ReplaceQuestion");
        return question && question->LocalScale().x > 0.99f;
    }
};

constexpr std::string_view LoadCopy = "MapScene/Settings/Copies/LoadCopyButton";
constexpr std::string_view SaveCopy = "MapScene/Settings/Copies/SaveCopyButton";

struct Answer {
    const char* name;
    std::string_view button;  // the tap that answers the question
    bool replaces;
};

class ReplaceQuestionTest : public ::testing::TestWithParam<Answer> {};

TEST_P(ReplaceQuestionTest, TheCopyReplacesTheProgressOnlyOnTheWordReplace) {
    testing_support::TempFolder folder;
    OpenMenu game(folder.Path() / "copy.json");
    ASSERT_NE(game.menu, nullptr);
    ASSERT_NE(game.Buttons(), nullptr);
    progress::SavedProgress(game.engine.engine()).SetCoins(120);
    game.Tap(SaveCopy);
    const ProgressCopy::Contents copy = Now(game.engine.engine());
    progress::SavedProgress(game.engine.engine()).SetCoins(7);
    progress::SavedProgress(game.engine.engine()).SetTotalLevel(9);
    const ProgressCopy::Contents later = Now(game.engine.engine());
    ASSERT_NE(copy, later);

    game.Tap(LoadCopy);
    EXPECT_TRUE(game.Buttons()->QuestionShown());
    EXPECT_TRUE(game.QuestionUp());
    EXPECT_EQ(Now(game.engine.engine()), later) << "asking changes nothing";
    // The question's dim lies over the panel: a tap on "Save a copy" does not reach it.
    const Node* save = game.engine.NodeAt(SaveCopy);
    const Node* hit = game.engine->HitTest(scenes_testing::ScreenBoxOf(game.engine.engine(), *save).Centre());
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->Path().find("ReplaceQuestion"), std::string::npos) << hit->Path();

    game.Tap(GetParam().button);
    game.engine.Frames(2);
    EXPECT_FALSE(game.QuestionUp());
    if (GetParam().replaces) {
        EXPECT_EQ(Now(game.engine.engine()), copy);
        EXPECT_EQ(game.engine->ActiveScene()->Name(), shell::scene_names::Entry);
    } else {
        EXPECT_EQ(Now(game.engine.engine()), later);
        EXPECT_EQ(game.engine->ActiveScene()->Name(), shell::scene_names::Map);
        // Nothing waits: a Replace without a question (a script's, a stale tap) does nothing.
        game.Buttons()->ReplaceProgress();
        game.engine.Frames(2);
        EXPECT_EQ(Now(game.engine.engine()), later);
        EXPECT_EQ(game.engine->ActiveScene()->Name(), shell::scene_names::Map);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestionTest,
                         ::testing::Values(Answer{"Replace", "MapScene/ReplaceQuestion/ReplaceButton", true},
                                           Answer{"Cancel", "MapScene/ReplaceQuestion/CancelButton", false}),
                         [](const ::testing::TestParamInfo<Answer>& answer) { return answer.param.name; });

TEST(ReplaceQuestion, AFileThatIsNoGoodCopyAsksNothing) {
    testing_support::TempFolder folder;
    std::ofstream(folder.Path() / "copy.json") << "{\"format\":\"Deck Heroes progress copy\",\"version\":1,\"crc";
    OpenMenu game(folder.Path() / "copy.json");
    ASSERT_NE(game.menu, nullptr);
    const ProgressCopy::Contents before = Now(game.engine.engine());
    game.Tap(LoadCopy);
    EXPECT_FALSE(game.QuestionUp());
    EXPECT_FALSE(game.Buttons()->QuestionShown());
    EXPECT_EQ(Now(game.engine.engine()), before);
    shell::Notice* notice = shell::Notice::Instance();
    ASSERT_TRUE(notice && notice->IsShowing() && notice->_text.Get());
    EXPECT_NE(notice->_text.Get()->GetText().find("Your progress is unchanged."), std::string::npos);
}

}  // namespace
