// The level loader: which preset a battle scene starts, the level label, moving on to the next
// level (battle or map), restarting, choosing a level; and which preset an index reads.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/CardsSequenceMover.h"
#include "battle/LevelLoader.h"
#include "battle/LevelsDataSO.h"
#include "platform/Engine.h"
#include "platform/SaveStore.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "support/TestEngine.h"
#include "tests/battle/FieldTestSupport.h"

namespace battle {

using namespace field_test;
using platform::Node;
using testing_support::TestEngine;

namespace {

// Four presets of three rows; preset i is made of the template "P{i}".
class FourPresets {
public:
    FourPresets() {
        for (int i = 0; i < 4; ++i) {
            templates.push_back(MakeTemplate(fmt::format("P{0}", i), EnemyValues(3, 3, 2)));
            CardsRawPreset row;
            for (int s = 0; s < 3; ++s) row.SetCard(s, templates.back().get());
            levels._levelPresets.emplace_back(std::vector<CardsRawPreset>{row, row, row}, "bg", std::nullopt);
        }
    }
    std::vector<std::unique_ptr<FieldCardTemplate>> templates;
    LevelsDataSO levels;
};

// A battle scene at build position 2, after the entry scene and the map.
class BattleScene {
public:
    explicit BattleScene(TestEngine& test, const LevelsDataSO& levels) : _test(test) {
        test->RegisterScene("EntryScene", [](platform::Scene&) {});
        test->RegisterScene("MapScene", [](platform::Scene&) {});
        test.StartScene("GameScene", [this, &levels](platform::Scene& scene) {
            ++builds;
            Node* root = scene.CreateRoot("Level");
            AddAudio(*root);
            mover = root->CreateChild("Field")->AddBehaviour<CardsSequenceMover>();
            mover->_levelsDataSO = &levels;
            label = root->CreateChild("LevelNumber")->AddBehaviour<platform::Text>("");
            loader = root->AddBehaviour<LevelLoader>();
            loader->_cardsSequenceMover = mover;
            loader->_levelNumberText = label;
        });
    }
    std::string Scene() const { return _test->ActiveScene()->Name(); }
    // The template of the first card of the preset the field was built from.
    std::string FirstCardName() const {
        const auto& rows = mover->CurrentCardsPrefabs();
        return rows.empty() ? "-" : rows[0].GetCard(0)->Name();
    }

    int builds = 0;
    CardsSequenceMover* mover = nullptr;
    platform::Text* label = nullptr;
    LevelLoader* loader = nullptr;

private:
    TestEngine& _test;
};

class LevelLoaderTest : public ::testing::Test {
protected:
    FourPresets presets;
};

TEST_F(LevelLoaderTest, FreshInstallPlaysPresetZeroAsLevelOneAtNormalSpeed) {
    TestEngine test;
    test->GetTime().SetTimeScale(0.25f);
    BattleScene battle(test, presets.levels);
    EXPECT_EQ(test->GetTime().TargetFrameRate(), 60);  // from the moment it is created
    EXPECT_EQ(battle.FirstCardName(), "-");          // nothing before its first frame
    test.Frames(1);
    EXPECT_EQ(battle.FirstCardName(), "P0");
    EXPECT_EQ(battle.label->GetText(), "Level 1");
    EXPECT_EQ(test->GetTime().TimeScale(), 1);
    EXPECT_EQ(battle.loader->CurrentLevel(), 0);
    EXPECT_EQ(battle.loader->TotalLevel(), 0);
}

// The saved preset index picks the preset (the presets repeat past the last one); the label
// counts completed levels.
TEST_F(LevelLoaderTest, SavedLevelChoosesPresetAndLabel) {
    struct Case {
        int current, total;
        std::string preset, label;
    };
    for (const Case& c : std::vector<Case>{{2, 7, "P2", "Level 8"}, {3, 3, "P3", "Level 4"},
                                           {5, 5, "P1", "Level 6"}, {8, 40, "P0", "Level 41"}}) {
        SCOPED_TRACE(c.label);
        TestEngine test;
        test->Store().SaveInt(progress::Keys::CurrentLevel, c.current);
        test->Store().SaveInt(progress::Keys::TotalLevel, c.total);
        BattleScene battle(test, presets.levels);
        test.Frames(1);
        EXPECT_EQ(battle.FirstCardName(), c.preset);
        EXPECT_EQ(battle.label->GetText(), c.label);
    }
}

// After completing the k-th level the next button leads to the map when k is divisible by 5 or 6.
TEST_F(LevelLoaderTest, NextLevelGoesToTheMapAfterEveryFifthAndSixthLevel) {
    struct Case {
        int completed;
        std::string scene;
    };
    const std::vector<Case> cases = {{4, "GameScene"},  {5, "MapScene"},  {6, "MapScene"},  {7, "GameScene"},
                                     {8, "GameScene"},  {9, "GameScene"}, {10, "MapScene"}, {11, "GameScene"},
                                     {12, "MapScene"},  {13, "GameScene"}, {1, "GameScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("completed {0}", c.completed));
        TestEngine test;
        test->Store().SaveInt(progress::Keys::CurrentLevel, 1);  // the map may set the two apart
        test->Store().SaveInt(progress::Keys::TotalLevel, c.completed - 1);
        BattleScene battle(test, presets.levels);
        test.Frames(1);
        test->Audio().TakeHeard();

        battle.loader->LoadNextLevel();
        EXPECT_EQ(test->Store().LoadInt(progress::Keys::TotalLevel, -1), c.completed);
        EXPECT_EQ(test->Store().LoadInt(progress::Keys::CurrentLevel, -1), 2);
        EXPECT_EQ(HeardNames(test.engine()), std::vector<std::string>{"Click"});
        test.Frames(1);
        EXPECT_EQ(battle.Scene(), c.scene);
        if (c.scene == "GameScene") {
            EXPECT_EQ(battle.builds, 2);
            test.Frames(1);
            EXPECT_EQ(battle.FirstCardName(), "P2");
            EXPECT_EQ(battle.label->GetText(), fmt::format("Level {0}", c.completed + 1));
        }
    }
}

TEST_F(LevelLoaderTest, RestartLoadsBuildPositionTwoAndSavesNothing) {
    TestEngine test;
    BattleScene battle(test, presets.levels);
    test.Frames(1);
    test->Audio().TakeHeard();
    battle.loader->RestartLevel();
    EXPECT_EQ(HeardNames(test.engine()), std::vector<std::string>{"Click"});
    test.Frames(1);
    EXPECT_EQ(battle.Scene(), "GameScene");
    EXPECT_EQ(test->BuildList()[2], "GameScene");
    EXPECT_EQ(battle.builds, 2);
    EXPECT_FALSE(test->Store().LoadRaw(progress::Keys::CurrentLevel));
    EXPECT_FALSE(test->Store().LoadRaw(progress::Keys::TotalLevel));
    test.Frames(1);
    EXPECT_EQ(battle.label->GetText(), "Level 1");
}

TEST_F(LevelLoaderTest, SetLevelStoresTheChosenPresetCountedFromOne) {
    TestEngine test;
    BattleScene battle(test, presets.levels);
    test.Frames(1);
    battle.loader->SetLevel();  // _levelForLoad 0: nothing
    EXPECT_FALSE(test->Store().LoadRaw(progress::Keys::CurrentLevel));
    battle.loader->_levelForLoad = 3;
    battle.loader->SetLevel();
    EXPECT_EQ(test->Store().LoadInt(progress::Keys::CurrentLevel, -1), 2);
    EXPECT_FALSE(test->Store().LoadRaw(progress::Keys::TotalLevel));
    EXPECT_EQ(battle.Scene(), "GameScene");  // stored for the next start only
    EXPECT_EQ(battle.FirstCardName(), "P0");
}

TEST_F(LevelLoaderTest, PresetIndexWrapsPastTheLastAndNegativeReadsTheFirst) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {3, 3}, {4, 0}, {5, 1}, {11, 3}, {40, 0}, {-1, 0}, {-7, 0}};
    for (auto [index, expected] : cases)
        EXPECT_EQ(presets.levels.TryGetLevelData(index), &presets.levels._levelPresets[expected]) << index;
    EXPECT_EQ(LevelsDataSO().TryGetLevelData(0), nullptr);
}

// Past the last preset only the presets from the first repeated one on come round again: the
// first levels, which teach the game, are played once.
TEST_F(LevelLoaderTest, PresetsPastTheLastRepeatFromTheFirstRepeatedOne) {
    const LevelsDataSO levels("Levels", presets.levels._levelPresets, 2);
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {3, 3}, {4, 2}, {5, 3}, {6, 2}, {41, 3}, {-1, 0}};
    for (auto [index, expected] : cases)
        EXPECT_EQ(levels.TryGetLevelData(index), &levels._levelPresets[expected]) << index;
}

}  // namespace

}  // namespace battle
