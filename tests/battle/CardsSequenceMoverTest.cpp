// The card field: the first layout of a preset, one move after another (rows advancing, passed
// cards greyed and slid away, new rows entering at the back, the progress bar), and the win on
// the move that passes the last row. Everything in frames of 1/60 s.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/CardsSequenceMover.h"
#include "battle/EnemyCard.h"
#include "battle/FinishAction.h"
#include "battle/LevelProgressBar.h"
#include "battle/LevelsDataSO.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"
#include "tests/battle/FieldTestSupport.h"

namespace battle {

using namespace field_test;
using platform::Node;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

// Colour expected on front cards that were passed without being covered. It is compared exactly,
// before a frame has run since the cover, so the tests demand an immediate change and not a fade.
constexpr platform::Color Grey{0.5f, 0.5f, 0.5f, 1};

// Counts the ends of the level it is told about.
class FinishCounter : public platform::Behaviour, public IFinishable {
public:
    // Counted rather than flagged, so a win reported twice in one level would fail the check for
    // exactly one.
    void StartActionOnWin() override { ++wins; }
    void StartActionOnLose() override { ++losses; }
    int wins = 0;
    int losses = 0;
};

// One enemy template per slot of every row, named "R{row}S{slot}", so a card tells where it came from.
class Presets {
public:
    // Builds a preset of the given length with row 0 as the front row. The background name carries
    // the row count (3 gives "bg_3_rows"), which lets a test see which preset reached the
    // pictures. An empty finish means the preset brings no finish picture.
    LevelData Level(int rows, std::optional<std::string> finish) {
        std::vector<CardsRawPreset> presetRows;
        for (int r = 0; r < rows; ++r) {
            CardsRawPreset row;
            for (int s = 0; s < 3; ++s) row.SetCard(s, Template(fmt::format("R{0}S{1}", r, s)));
            presetRows.push_back(row);
        }
        return LevelData(presetRows, fmt::format("bg_{0}_rows", rows), std::move(finish));
    }

private:
    // Returns the template already made under this name, or makes it. The three-row and five-row
    // presets therefore share R0S0 to R2S2, and 15 templates serve both.
    const FieldCardTemplate* Template(const std::string& name) {
        for (auto& t : _templates)
            if (t->Name() == name) return t.get();
        _templates.push_back(MakeTemplate(name, EnemyValues(3, 3, 2)));
        return _templates.back().get();
    }
    // Held through unique_ptr because the presets keep raw pointers to the templates: the vector
    // may reallocate while it grows, but the templates stay where they are.
    std::vector<std::unique_ptr<FieldCardTemplate>> _templates;
};

// Builds a field of three rows by three anchors, wired to a background, a progress bar and a
// finish action. A test first picks a preset with SetLevelPreset, then drives the field through
// Cover: the covered front card raises its event, the mover shifts its rows at once, and the
// tweens follow as the test steps frames. Row contents can thus be checked straight after Cover,
// while positions, scales and the slider need frames.
class CardsSequenceMoverTest : public ::testing::Test {
protected:
    // Front, second and third row: y, local scale; slot x positions; slot 0 turned on the back rows.
    static constexpr float RowY[3] = {-300, 100, 450};
    // Distinct scales make an advance visible as a change of size: a card grows from 0.6 to 0.8 on
    // its way to the second row and from 0.8 to 1 on its way to the front.
    static constexpr float RowScale[3] = {1, 0.8f, 0.6f};
    static constexpr float SlotX[3] = {-270, 0, 270};
    // The turns lie on either side of 360 on purpose. From 350 to 10 is 20 degrees the short way
    // and 340 the long way, so a tween that takes the plain difference shows up.
    static constexpr float RowTurn[3] = {10, 350, 350};

    // The fixed seed makes the random move delays repeat from run to run. No preset is chosen
    // here, so each field test has to call SetLevelPreset before it covers a card.
    void SetUp() override {
        platform::Random::Seed(7);
        levels._levelPresets = {presets.Level(3, "finish_chest"), presets.Level(5, std::nullopt)};
        test.StartScene("GameScene", [this](platform::Scene& scene) { Build(scene); });
    }

    void Build(platform::Scene& scene) {
        Node* background = scene.CreateRoot("Background");
        // Starts off zero, so the background test can tell a move by 100 from a move to a fixed
        // height: 40 becomes -60, then -160.
        background->SetLocalPosition({0, 40, 0});
        Node* bar = scene.CreateRoot("ProgressBar");
        Node* finishRoot = scene.CreateRoot("Finish");
        // Anchors get a root of their own, apart from the field, so that the children of the
        // mover's node are cards and CardCount can simply count them.
        Node* anchors = scene.CreateRoot("Anchors");
        Node* field = scene.CreateRoot("Field");

        mover = field->AddBehaviour<CardsSequenceMover>();
        mover->_levelsDataSO = &levels;
        mover->_backgroundTransform = background;
        // Two pictures, so a preset that dressed just the first one would be noticed.
        for (int i = 0; i < 2; ++i)
            mover->_backgrounds.emplace_back(background->CreateChild("Picture")->AddBehaviour<platform::Image>("bg_scene"));
        for (int row = 0; row < 3; ++row) {
            auto& list = row == 0 ? mover->_firstRaw : row == 1 ? mover->_secondRaw : mover->_thirdRaw;
            for (int slot = 0; slot < 3; ++slot) {
                Node* anchor = anchors->CreateChild(fmt::format("Anchor{0}{1}", row, slot));
                anchor->SetLocalPosition({SlotX[slot], RowY[row], 0});
                anchor->SetLocalScale(RowScale[row]);
                // Slots 1 and 2 keep rotation 0, which is what the first-layout test expects of
                // them.
                if (slot == 0) anchor->SetLocalRotation({0, 0, RowTurn[row]});
                list.emplace_back(anchor);
            }
        }

        progress = bar->AddBehaviour<LevelProgressBar>();
        slider = bar->CreateChild("Slider")->AddBehaviour<platform::Slider>(0.0f, 1.0f, 0.0f);
        // This starting picture differs from the "finish_chest" of the three-row preset, so a
        // replaced picture and a kept one can be told apart.
        finishImage = bar->CreateChild("FinishCard")->AddBehaviour<platform::Image>("finish_scene");
        progress->_slider = slider;
        progress->_finishCardImage = finishImage;
        mover->_levelProgressBar = progress;

        finish = finishRoot->AddBehaviour<FinishAction>();
        Node* told = finishRoot->CreateChild("Told");
        counter = told->AddBehaviour<FinishCounter>();
        finish->_finishableObjects.emplace_back(told);
        mover->_finishAction = finish;
    }

    Card* At(const CardsRaw& row, int slot) const { return row.GetCard(slot).Get(); }
    // Reads a row as template names, with "-" for an empty slot, so a failed comparison shows
    // which cards stand where instead of dereferencing null.
    std::vector<std::string> Names(const CardsRaw& row) const {
        std::vector<std::string> names;
        for (int s = 0; s < 3; ++s) names.push_back(At(row, s) ? At(row, s)->GetNode().Name() : "-");
        return names;
    }
    // Has to follow the same name pattern as Presets::Level, since rows are recognised by
    // comparing the two.
    static std::vector<std::string> RowNames(int row) {
        return {fmt::format("R{0}S0", row), fmt::format("R{0}S1", row), fmt::format("R{0}S2", row)};
    }
    // Counts the cards still under the mover's node, including passed ones that have already slid
    // away, so the number grows with each entering row.
    std::size_t CardCount() const { return mover->GetNode().Children().size(); }
    // A player card covers the card of this front slot.
    void Cover(int slot) { At(mover->CardsFirstRaw(), slot)->CoverByPlayerCard(); }

    // Before the engine: the templates and presets outlive the cards that point at them.
    Presets presets;
    LevelsDataSO levels;
    // Members are destroyed in reverse order: the engine goes first with its scene and cards, then
    // the levels, then the templates.
    TestEngine test;
    // This pointer and those below are filled by Build and belong to nodes of the scene, so the
    // fixture must not delete them.
    CardsSequenceMover* mover = nullptr;
    LevelProgressBar* progress = nullptr;
    platform::Slider* slider = nullptr;
    platform::Image* finishImage = nullptr;
    FinishAction* finish = nullptr;
    FinishCounter* counter = nullptr;
};

TEST_F(CardsSequenceMoverTest, FirstLayoutShowsThreeRowsAndOnlyTheFrontIsInPlay) {
    mover->SetLevelPreset(0);
    // The number is the zero-based index of the furthest row laid out: rows 0, 1 and 2 give 2.
    // Each move adds one, even when no row is left to bring in.
    EXPECT_EQ(mover->CurrentPrefabsNumber(), 2);
    EXPECT_EQ(mover->CurrentCardsPrefabs().size(), 3u);
    EXPECT_EQ(CardCount(), 9u);
    const CardsRaw* rows[3] = {&mover->CardsFirstRaw(), &mover->CardsSecondRaw(), &mover->CardsThirdRaw()};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Names(*rows[row]), RowNames(row));
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(fmt::format("row {0} slot {1}", row, slot));
            Card* card = At(*rows[row], slot);
            Node& node = card->GetNode();
            EXPECT_EQ(node.Parent(), &mover->GetNode());
            // Checked without stepping a frame: the first layout is placed directly on the
            // anchors, not tweened there.
            EXPECT_EQ(node.WorldPosition(), Vec3(SlotX[slot], RowY[row], 0));
            EXPECT_EQ(node.LocalScale(), Vec3::Uniform(RowScale[row]));
            EXPECT_FLOAT_EQ(node.LocalRotation().z, slot == 0 ? RowTurn[row] : 0);
            EXPECT_EQ(card->IsActive, row == 0);
            // Only front cards have a subscriber, so covering a card in a back row could not
            // advance the field.
            EXPECT_EQ(card->CoveredByPlayerCard.SubscriberCount(), row == 0 ? 1u : 0u);
        }
    }
    for (auto& background : mover->_backgrounds) EXPECT_EQ(background->Picture(), "bg_3_rows");
    EXPECT_FLOAT_EQ(progress->TotalCount(), 3);
    EXPECT_EQ(finishImage->Picture(), "finish_chest");
}

TEST_F(CardsSequenceMoverTest, ThreeRowLevelIsWonOnTheThirdMove) {
    mover->SetLevelPreset(0);
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE(fmt::format("move {0}", move));
        EXPECT_EQ(counter->wins, 0);
        Cover(1);
        EXPECT_EQ(mover->CurrentPrefabsNumber(), 2 + move);
        EXPECT_EQ(CardCount(), 9u);  // a three-row level brings nothing in behind
        // The third move passes the last row, so there is no next front row to compare with.
        if (move < 3) {
            EXPECT_EQ(Names(mover->CardsFirstRaw()), RowNames(move));
        }
        if (move == 1) {
            EXPECT_EQ(Names(mover->CardsSecondRaw()), RowNames(2));
        }
        // 41 frames are 0.683 s and 42 are 0.7 s. Checking on both sides of the boundary pins the
        // length of the slider's tween to the frame.
        test.Frames(41);
        EXPECT_LT(slider->Value(), move / 3.0f);
        test.Frames(1);  // 0.7 s
        EXPECT_FLOAT_EQ(slider->Value(), move / 3.0f);
    }
    EXPECT_EQ(counter->wins, 1);
    EXPECT_EQ(counter->losses, 0);
    EXPECT_TRUE(finish->IsActivated());
}

TEST_F(CardsSequenceMoverTest, FiveRowLevelBringsRowsThreeAndFourInAndIsWonOnTheFifthMove) {
    mover->SetLevelPreset(1);
    for (int move = 1; move <= 5; ++move) {
        SCOPED_TRACE(fmt::format("move {0}", move));
        EXPECT_EQ(counter->wins, 0);
        Cover(0);
        const bool entered = move <= 2;
        // Gives 12 after the first move and 15 from the second on: rows 3 and 4 add three cards
        // each, and the passed cards are still counted.
        EXPECT_EQ(CardCount(), 9u + 3u * static_cast<std::size_t>(std::min(move, 2)));
        if (move <= 4) {
            EXPECT_EQ(Names(mover->CardsFirstRaw()), RowNames(move));
        }
        // After move 3 the second row holds row 4, the last one, so later moves have nothing to
        // put there.
        if (move <= 3) {
            EXPECT_EQ(Names(mover->CardsSecondRaw()), RowNames(move + 1));
        }
        if (entered) {
            EXPECT_EQ(Names(mover->CardsThirdRaw()), RowNames(move + 2));
            for (int slot = 0; slot < 3; ++slot) {
                Node& node = At(mover->CardsThirdRaw(), slot)->GetNode();
                EXPECT_EQ(node.LocalScale(), Vec3::Uniform(0));  // hidden at once
                // The new card stands on its third-row anchor from the start; only its scale is
                // animated when it appears.
                EXPECT_EQ(node.WorldPosition(), Vec3(SlotX[slot], RowY[2], 0));
                EXPECT_FALSE(At(mover->CardsThirdRaw(), slot)->IsActive);
            }
        }
        test.Frames(30);  // 0.5 s: the new row still waits
        if (entered) {
            EXPECT_EQ(At(mover->CardsThirdRaw(), 2)->GetNode().LocalScale(), Vec3::Uniform(0));
        }
        test.Frames(30);  // 1 s: it has grown to its anchor's scale
        if (entered) {
            EXPECT_EQ(At(mover->CardsThirdRaw(), 2)->GetNode().LocalScale(), Vec3::Uniform(RowScale[2]));
        }
        EXPECT_FLOAT_EQ(slider->Value(), move / 5.0f);
    }
    EXPECT_EQ(counter->wins, 1);
}

TEST_F(CardsSequenceMoverTest, PassedCardsGreyAndSlideAwayOnEveryMoveIncludingTheWinningOne) {
    mover->SetLevelPreset(0);
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE(fmt::format("move {0}", move));
        // Covers slots 1, 2 and 0 in turn, so each slot is once the covered one and twice a passed
        // one.
        const int coveredSlot = move % 3;
        std::vector<Card*> front;
        std::vector<float> startY(3);
        // The cards are remembered before the cover, because afterwards CardsFirstRaw already
        // returns the next row.
        for (int s = 0; s < 3; ++s) front.push_back(At(mover->CardsFirstRaw(), s));
        const platform::Color faceColor = front[0]->_mainImage->GetColor();
        // Without this guard a face that was grey from the start would make the colour checks
        // below pass for nothing.
        ASSERT_NE(faceColor, Grey);
        // Let the row's move-in tweens finish first, so the slide is all that moves it.
        test.Seconds(1);
        // Taken after the wait, when the cards rest at their front anchors, so the slide can be
        // measured as exactly 2000 down from here.
        for (int s = 0; s < 3; ++s) startY[s] = front[s]->GetNode().LocalPosition().y;

        Cover(coveredSlot);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(front[s]->CoveredByPlayerCard.SubscriberCount(), 0u);
            // Out of play, covered or passed: not playable, and a tap at its place goes through.
            EXPECT_FALSE(front[s]->IsActive);
            EXPECT_TRUE(front[s]->HasLeftPlay());
            EXPECT_FALSE(front[s]->GetNode().CatchesTaps());
            // One face colour serves for all three slots because the templates are made from the
            // same enemy values.
            EXPECT_EQ(front[s]->_mainImage->GetColor(), s == coveredSlot ? faceColor : Grey);
        }
        test.Frames(89);
        // The slot after the covered one is a passed card. At 89 frames (1.483 s) it must still be
        // short of its full slide, which fixes the length at 90 frames.
        EXPECT_GT(front[(coveredSlot + 1) % 3]->GetNode().LocalPosition().y, startY[(coveredSlot + 1) % 3] - 2000);
        test.Frames(1);  // 1.5 s
        for (int s = 0; s < 3; ++s) {
            if (s == coveredSlot) continue;
            EXPECT_FLOAT_EQ(front[s]->GetNode().LocalPosition().y, startY[s] - 2000);
        }
        EXPECT_EQ(front[coveredSlot]->GetNode().LocalScale(), Vec3::Uniform(0));  // its own animation
    }
    EXPECT_EQ(counter->wins, 1);
}

TEST_F(CardsSequenceMoverTest, PassedCardCoveredLaterDoesNotMoveTheField) {
    mover->SetLevelPreset(1);
    Card* passed = At(mover->CardsFirstRaw(), 2);
    Cover(0);
    // This card lost its subscriber when its row was passed, so its event reaches nobody and the
    // number stays at 3 instead of going to 4.
    passed->CoverByPlayerCard();
    EXPECT_EQ(mover->CurrentPrefabsNumber(), 3);
}

TEST_F(CardsSequenceMoverTest, NewFrontRowIsPlayableAtOnceWhileItMovesIn) {
    mover->SetLevelPreset(1);
    Cover(0);
    Card* next = At(mover->CardsFirstRaw(), 1);
    EXPECT_TRUE(next->IsActive);
    EXPECT_EQ(next->CoveredByPlayerCard.SubscriberCount(), 1u);
    EXPECT_EQ(next->GetNode().WorldPosition(), Vec3(SlotX[1], RowY[1], 0));  // not moved yet
    // The second cover comes with no frame in between, so advancing must depend on the row lists
    // and not on where the cards currently stand.
    next->CoverByPlayerCard();
    EXPECT_EQ(mover->CurrentPrefabsNumber(), 4);
    EXPECT_EQ(Names(mover->CardsFirstRaw()), RowNames(2));
}

TEST_F(CardsSequenceMoverTest, AdvancingCardsScaleAtOnceAndMoveAfterARandomDelay) {
    mover->SetLevelPreset(1);
    Cover(1);
    Card* toFront = At(mover->CardsFirstRaw(), 0);  // came from the second row, turned 350
    Card* toSecond = At(mover->CardsSecondRaw(), 2);
    Node& front = toFront->GetNode();
    Node& second = toSecond->GetNode();

    test.Frames(11);  // 0.18 s: before the shortest delay only the scale has moved
    EXPECT_EQ(front.WorldPosition(), Vec3(SlotX[0], RowY[1], 0));
    EXPECT_EQ(second.WorldPosition(), Vec3(SlotX[2], RowY[2], 0));
    EXPECT_GT(front.LocalScale().x, RowScale[1]);
    // This card grows from 0.6 towards 0.8 and must not have arrived yet, while the front card
    // above has already left 0.8 on its way to 1.
    EXPECT_LT(second.LocalScale().x, RowScale[1]);
    test.Frames(19);  // 0.5 s: scales are there
    EXPECT_EQ(front.LocalScale(), Vec3::Uniform(RowScale[0]));
    EXPECT_EQ(second.LocalScale(), Vec3::Uniform(RowScale[1]));

    // The rotation turns the short way, from 350 over 360 to 10, never back through 180.
    for (int frame = 0; frame < 24; ++frame) {
        test.Frames(1);
        const float z = front.LocalRotation().z;
        // Accepts both ways of writing the short turn: running on from 350 to 370, or wrapping at
        // 360 and going from 0 to 10. The hundredth of slack absorbs float rounding.
        EXPECT_TRUE((z >= 349.99f && z <= 370.01f) || (z >= -0.01f && z <= 10.01f)) << z;
    }
    // 0.9 s: the longest delay and the move are over.
    EXPECT_EQ(front.WorldPosition(), Vec3(SlotX[0], RowY[0], 0));
    EXPECT_EQ(second.WorldPosition(), Vec3(SlotX[2], RowY[1], 0));
    // The remainder makes 370 and 10 count as the same final angle.
    EXPECT_FLOAT_EQ(std::fmod(front.LocalRotation().z, 360.0f), 10);
    // The card moving to the second row keeps its rotation.
    EXPECT_FLOAT_EQ(At(mover->CardsSecondRaw(), 0)->GetNode().LocalRotation().z, 350);
}

TEST_F(CardsSequenceMoverTest, BackgroundMovesDownAHundredPerMove) {
    mover->SetLevelPreset(1);
    Node& background = *mover->_backgroundTransform;
    Cover(0);
    test.Frames(59);
    // At 59 frames the move from 40 to -60 is unfinished and at 60 it is complete, so it takes one
    // second.
    EXPECT_GT(background.WorldPosition().y, -60);
    test.Frames(1);
    EXPECT_FLOAT_EQ(background.WorldPosition().y, -60);
    Cover(0);
    test.Seconds(1);
    EXPECT_FLOAT_EQ(background.WorldPosition().y, -160);
}

TEST_F(CardsSequenceMoverTest, PresetWithoutFinishPictureKeepsTheBarsPicture) {
    mover->SetLevelPreset(1);
    // An empty finish in the preset must leave the picture set in the scene alone, not clear it.
    EXPECT_EQ(finishImage->Picture(), "finish_scene");
    EXPECT_FLOAT_EQ(progress->TotalCount(), 5);
    for (auto& background : mover->_backgrounds) EXPECT_EQ(background->Picture(), "bg_5_rows");
}

// Uses the row template with plain ints, where an empty slot reads as 0, so no engine or cards are
// needed.
TEST(CardsRawTest, SlotsOutsideZeroToTwoAreEmptyAndIgnored) {
    CardsRawOf<int> row;
    row.SetCard(0, 10);
    row.SetCard(2, 30);
    // The value 99 appears nowhere else, so an index that was clamped or wrapped into a real slot
    // would show up in the reads below.
    row.SetCard(3, 99);
    row.SetCard(-1, 99);
    EXPECT_EQ(row.GetCard(0), 10);
    EXPECT_EQ(row.GetCard(1), 0);
    EXPECT_EQ(row.GetCard(2), 30);
    EXPECT_EQ(row.GetCard(3), 0);
    EXPECT_EQ(row.GetCard(-1), 0);
    // The member view lists exactly three slots, with the unset middle one as 0, which also shows
    // that the ignored writes did not lengthen the row.
    EXPECT_EQ(MemberValue(row), platform::MemberJson::array({10, 0, 30}));
}

}  // namespace

}  // namespace battle
