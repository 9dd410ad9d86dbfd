// Moves and fights: the four cases of a tap, the fight rule (armor, skills, healing, death of
// either side), the effects and log line of each outcome, and the exact length of every move.
#include "battle/PlayerCardMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/BonusCard.h"
#include "battle/MoneyCard.h"
#include "battle/PlayerSkill.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "platform/ui/PanelGroup.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"
#include "support/TestEngine.h"
#include "tutorial/Tutorial.h"

namespace battle {
namespace {

using battle_test::HeroSpec;
using battle_test::SkillSpec;
using battle_test::Tic;
using battle_test::Little;
using battle_test::Mid;
using battle_test::Hard;

// Tweens are timed in seconds and the engine steps 60 frames a second. Adding 0.5 rounds to the
// nearest frame, so 0.7 s gives 42 even if the product falls a hair short of it, where plain
// truncation would lose a frame.
constexpr int Frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

// A battle with the knight in slot 0 and a mage in slot 1 (unless the deck is given).
class MoverFixture {
protected:
    // Puts the heroes in the catalogue and the deck in the store before the battle starts, because
    // the deck is built from both at that moment. Tests add their field cards with Front or Second
    // before calling this.
    void Start(HeroSpec knight, std::vector<std::string> deck = {"Knight", "Mage"}) {
        // The parameter is a copy, so a test may leave the name out or share one spec between
        // cases; slot "Knight" still finds its hero.
        knight.name = "Knight";
        _content.AddHero(knight);
        _content.AddHero({.name = "Mage", .health = 10});
        for (std::size_t i = 0; i < deck.size(); ++i)
            _engine->Store().SaveString(progress::Keys::DeckCard + std::to_string(i), deck[i]);
        _battle.Start(_engine.engine(), _content.Catalogue());
        // The cards need 18 frames (0.3 s) to reach their resting size, so 20 leaves two to spare.
        _engine.Frames(20);  // the deck has settled
        Forget();
    }
    // A tutorial in the battle scene whose next step is `step` (of ten).
    tutorial::Tutorial& AddTutorial(int step) {
        platform::Node* node = _engine->ActiveScene()->CreateRoot("Tutorial");
        auto* tutorial = node->AddBehaviour<tutorial::Tutorial>();
        // Ten steps keep the numbers used here, 6 to 8, inside the list.
        for (int i = 0; i < 10; ++i)
            tutorial->_steps.emplace_back(node->CreateChild("Step")->AddBehaviour<platform::PanelGroup>(0.0f));
        // Set directly, so the test starts at this step without playing the earlier ones and
        // without saving anything.
        tutorial->_currentStepNumber = step;
        return *tutorial;
    }
    PlayerCard& Knight() { return *_battle.DeckCards()[0]; }
    // Valid only with a second card in the deck: a test that starts with {"Knight"} alone must not
    // call it.
    PlayerCard& Mage() { return *_battle.DeckCards()[1]; }
    // The cast is unchecked, so index i must be a front card made with battle_test::Enemy, not
    // money or a bonus.
    EnemyCard& FrontEnemy(std::size_t i = 0) { return static_cast<EnemyCard&>(*_battle.front[i]); }
    // Selects the card and waits for its selection tween to end (its start position is taken).
    void Select(PlayerCard& card) {
        _battle.Tap(card);
        _engine.Frames(Frames(0.3));
    }
    // Drops what was heard, felt and reported so far.
    void Forget() {
        // Reading the names also empties the list, which is why the results can be dropped here
        // and why a second Heard() returns only what came after the first.
        battle_test::HeardNames(_engine.engine());
        battle_test::FeltDurations(_engine.engine());
    }
    std::vector<std::string> Heard() { return battle_test::HeardNames(_engine.engine()); }
    std::vector<float> Felt() { return battle_test::FeltDurations(_engine.engine()); }
    // Frames after the tap's own frame until the mover takes taps again: the move's length.
    int FramesUntilFree(int limit = 200) {
        // Asks before stepping, so a mover that is already free gives 0. The limit of 200 frames
        // is well above the longest move here (78); a move that never ends gives -1, which matches
        // no expected length, instead of hanging the test.
        for (int n = 0; n < limit; ++n) {
            if (_battle.mover->CanUse()) return n;
            _engine.Frames(1);
        }
        return -1;
    }

    // Declared first: templates and records outlive the scene.
    battle_test::BattleContent _content;
    battle_test::Battle _battle;
    testing_support::TestEngine _engine;
};

// The fixture itself does not derive from a gtest class, so the plain tests and the parameterised
// ones below can share it without inheriting two Test bases.
class PlayerCardMoverTest : public MoverFixture, public ::testing::Test {};

// The cases are filled in by position, so the order of the fields must stay in step with the lists
// below.
struct OutcomeCase {
    // Becomes the suffix of the test name, where gtest accepts only letters, digits and
    // underscores and wants each name once per suite.
    const char* name;
    HeroSpec knight;
    int enemyLives, enemyDamage, enemyArmor;
    const char* line;
    std::vector<std::string> sounds;  // from the tap on the enemy to the end of the move
    std::vector<float> felt;
    double seconds;
};

// gtest finds this by argument lookup and prints the case by name in a failure, not as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class OutcomeTest : public MoverFixture, public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeTest, HasItsLineEffectsAndLength) {
    const OutcomeCase& c = GetParam();
    _battle.Front(battle_test::Enemy(c.enemyLives, c.enemyDamage, c.enemyArmor));
    Start(c.knight);
    Select(Knight());
    // Drops the sound and the vibration of the selection, so the lists below hold the effects of
    // the move alone.
    Forget();
    platform::LogCapture log;

    _battle.Tap(FrontEnemy());
    // This call also plays the move to its end, so the log, sounds and vibrations must be read
    // after it.
    EXPECT_EQ(FramesUntilFree(), Frames(c.seconds));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
    EXPECT_EQ(Heard(), c.sounds);
    EXPECT_EQ(Felt(), c.felt);
    EXPECT_EQ(_battle.mover->SelectedCard(), nullptr) << "the next move needs a new selection";
    EXPECT_TRUE(_battle.deck->_useLayoutUpdate);
    EXPECT_FALSE(_battle.finish->IsActivated()) << "the mage is still alive";
}

// Both sides strike in the same fight, even if one dies of it. In BothAlive the enemy keeps 10 - 3
// = 7 and the knight 10 - 2 = 8; in AllDead they end at 3 - 5 and 2 - 5, both below zero. A
// surviving knight flies back, which makes the move 1.3 s; a dead one frees the mover after 0.9 s.
INSTANTIATE_TEST_SUITE_P(
    Fights, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"BothAlive", {.health = 10, .damage = 3, .armor = 0}, 10, 2, 0, "all alive",
                    {"MoveCard", "Attack"}, {Tic}, 1.3},
        OutcomeCase{"EnemyDead", {.health = 10, .damage = 5, .armor = 0}, 3, 2, 0, "enemy dead",
                    {"MoveCard", "EnemyDeath"}, {Tic, Mid}, 1.3},
        OutcomeCase{"PlayerDead", {.health = 2, .damage = 1, .armor = 0}, 10, 5, 0, "player dead",
                    {"MoveCard", "Death"}, {Tic, Mid}, 0.9},
        OutcomeCase{"AllDead", {.health = 2, .damage = 5, .armor = 0}, 3, 5, 0, "all dead",
                    {"MoveCard", "Death"}, {Tic, Hard}, 0.9}),
    [](const ::testing::TestParamInfo<OutcomeCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerCardMoverTest, PickUpsOfMoneyAndBonusLastOnePointTwoSeconds) {
    _battle.Front(battle_test::Money(3)).Front(battle_test::Bonus(BonusCardType::Damage, 1));
    Start({.damage = 3});
    CharacterDataSO& knight = *Knight().CharacterData();
    tutorial::Tutorial& tutorial = AddTutorial(7);

    Select(Knight());
    Forget();
    _battle.Tap(*_battle.front[0]);
    // No frame has run since the tap, so the step is reported by the tap itself and not on
    // landing.
    EXPECT_EQ(tutorial.CurrentStepNumber(), 8) << "the money move is reported at once";
    EXPECT_EQ(Heard(), std::vector<std::string>{"MoveCard"});
    EXPECT_EQ(FramesUntilFree(), Frames(1.2));
    // The check before the wait emptied the list, so this sound belongs to the pick-up and not to
    // the start of the flight.
    EXPECT_EQ(Heard(), std::vector<std::string>{"BonusCoins"});
    EXPECT_EQ(Felt(), std::vector<float>{Tic}) << "the coins are taken";
    EXPECT_EQ(_battle.front[0]->GetNode().LocalScale(), platform::Vec3::Uniform(0)) << "covered";

    Select(Mage());
    Forget();
    // Put back to 7 so that a step wrongly reported for the bonus would show as 8.
    tutorial._currentStepNumber = 7;
    _battle.Tap(*_battle.front[1]);
    EXPECT_EQ(Felt(), std::vector<float>{Little}) << "right after the flight has started";
    EXPECT_EQ(FramesUntilFree(), Frames(1.2));
    // The mage starts with 3 damage and the bonus adds 1. The knight, who is no longer selected,
    // must keep his 3.
    EXPECT_EQ(Mage().CharacterData()->CurrentDamage(), 4) << "the bonus goes to the card that took it";
    EXPECT_EQ(knight.CurrentDamage(), 3);
    EXPECT_EQ(tutorial.CurrentStepNumber(), 7) << "no step 7 for a bonus";
}

TEST_F(PlayerCardMoverTest, CardLandsBelowTheFieldCardAndComesBackToItsPlace) {
    _battle.Front(battle_test::Enemy(10, 1, 0));
    Start({.health = 10, .damage = 1});
    Select(Knight());
    // Taken after the selection has ended, so it is the place in the deck that the return flight
    // must hit exactly.
    platform::Vec3 home = Knight().GetNode().WorldPosition();
    EXPECT_EQ(_battle.mover->StartCardPosition(), home);

    _battle.Tap(FrontEnemy());
    EXPECT_FALSE(_battle.deck->_useLayoutUpdate) << "the deck stops pulling the card back";
    // 23 of the 24 flight frames: one frame early the card must still be on its way, and the next
    // one must land it. Together the two checks fix the length of the flight to the frame.
    _engine.Frames(Frames(0.4) - 1);
    platform::Vec3 target = FrontEnemy().GetNode().WorldPosition() - platform::Vec3{0, 50, 0};
    EXPECT_NE(Knight().GetNode().WorldPosition(), target);
    _engine.Frames(1);
    EXPECT_EQ(Knight().GetNode().WorldPosition(), target);
    // 24 + 54 = 78 frames after the tap, the full 1.3 s of a move the card survives.
    _engine.Frames(Frames(0.9));
    EXPECT_EQ(Knight().GetNode().WorldPosition(), home);
    EXPECT_TRUE(_battle.deck->_useLayoutUpdate);
    // The size settles in a tween of its own after the flight, so it is read 0.3 s later than the
    // position.
    _engine.Frames(Frames(0.3));
    EXPECT_EQ(Knight().GetNode().LocalScale(), platform::Vec3::Uniform(0.9f)) << "back at its resting size";
}

// A card sent off before its selection tween has ended (0.3 s) still comes back to its place in
// the deck, not to where it was in flight when that tween ended.
TEST_F(PlayerCardMoverTest, CardSentAtOnceAfterSelectionComesBackToItsPlace) {
    _battle.Front(battle_test::Enemy(10, 1, 0));
    Start({.health = 10, .damage = 1});
    const platform::Vec3 home = Knight().GetNode().WorldPosition();
    _battle.Tap(Knight());
    EXPECT_EQ(_battle.mover->StartCardPosition(), home) << "taken as the card is selected";
    // 6 frames into the 18 of the selection tween, so that tween and the flight overlap.
    _engine.Frames(Frames(0.1));
    _battle.Tap(FrontEnemy());
    // Now 24 frames after the selection, past the end of its tween, but only 18 into the flight,
    // so the card is still in the air.
    _engine.Frames(Frames(0.3));
    EXPECT_NE(Knight().GetNode().WorldPosition(), home) << "on its way when the selection tween ends";
    EXPECT_EQ(_battle.mover->StartCardPosition(), home);
    // 18 of the 78 frames have been played above, which leaves 60.
    EXPECT_EQ(FramesUntilFree(), Frames(1.3) - Frames(0.3));
    EXPECT_EQ(Knight().GetNode().WorldPosition(), home) << "the return flight ends at its place, with no jump";
}

// 5 damage against 6 armor would be -1 and heal the enemy to 11 if it were not held at zero.
TEST_F(PlayerCardMoverTest, ArmorAboveDamageDealsZeroAndTheDisplayShowsIt) {
    _battle.Front(battle_test::Enemy(10, 1, 6));
    Start({.health = 10, .damage = 5, .armor = 0});
    Select(Knight());
    _battle.Tap(FrontEnemy());
    // 36 frames: the flight takes 24, and by now the blows have been exchanged.
    _engine.Frames(Frames(0.6));
    EXPECT_EQ(FrontEnemy().LivesCount(), 10);
    EXPECT_EQ(FrontEnemy()._livesText->GetText(), "10");
    EXPECT_EQ(_battle.displays.damageText->GetText(), "-0");
    EXPECT_EQ(_battle.displays.damageText->GetNode().Parent()->Parent(), &FrontEnemy().GetNode());
}

TEST_F(PlayerCardMoverTest, BlockedHitStillShakesTheCard) {
    _battle.Front(battle_test::Enemy(10, 3, 0));
    // Armor 3 against 3 damage lets nothing through, so the lives stay at 10 and only the shake
    // shows the hit.
    Start({.health = 10, .damage = 1, .armor = 3});
    Select(Knight());
    _battle.Tap(FrontEnemy());
    _engine.Frames(Frames(0.6));
    EXPECT_EQ(Knight().CurrentLivesCount(), 10);
    float largestTurn = 0;
    // The turn swings both ways and may pass through zero on a given frame, so the largest angle
    // of the whole half second is kept instead of one sample.
    for (int frame = 0; frame < Frames(0.5); ++frame) {
        _engine.Frames(1);
        largestTurn = std::max(largestTurn, std::fabs(Knight().GetNode().LocalRotation().z));
    }
    EXPECT_GT(largestTurn, 1);
}

struct SkillCase {
    const char* name;
    // As the cases show, the last three numbers multiply the damage dealt, multiply the damage
    // taken, and set the share of the remaining lives that is healed.
    SkillSpec skill;
    int knightHealth;
    int enemyDamage;
    int enemyLivesAfter;   // the enemy starts at 20 health, armor 2; the knight deals 5
    int knightLivesAtFight;
    int knightLivesAtEnd;  // after the return, when a surviving card heals
};

void PrintTo(const SkillCase& c, std::ostream* os) { *os << c.name; }

class SkillTest : public MoverFixture, public ::testing::TestWithParam<SkillCase> {};

TEST_P(SkillTest, FiringSkillShapesTheFight) {
    const SkillCase& c = GetParam();
    _battle.Front(battle_test::Enemy(20, c.enemyDamage, 2));
    Start({.health = c.knightHealth, .damage = 5, .armor = 1, .skills = {c.skill}});
    Select(Knight());
    _battle.Tap(FrontEnemy());
    _engine.Frames(Frames(0.6));
    EXPECT_EQ(FrontEnemy().LivesCount(), c.enemyLivesAfter);
    EXPECT_EQ(Knight().CurrentLivesCount(), c.knightLivesAtFight);
    EXPECT_EQ(_battle.displays.captionText->GetText(), c.skill.name) << "the skill shows its name";
    // 36 + 41 = 77 frames, one short of the return at 78, so the next step pins healing to the
    // exact frame the card is back.
    _engine.Frames(Frames(0.7) - 1);
    EXPECT_EQ(Knight().CurrentLivesCount(), c.knightLivesAtFight) << "healing waits for the return";
    _engine.Frames(1);
    EXPECT_EQ(Knight().CurrentLivesCount(), c.knightLivesAtEnd);
}

// Without a damage skill the enemy always ends at 20 - (5 - 2) = 17. RegenStopsAtTheMaximum has 10
// - 3 = 7 left and would heal to 14, but stops at 10. In NoHealingInALostFight 3 - 5 = -2: lives
// are not held at zero, and a dead card does not heal.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillTest,
    ::testing::Values(
        // (5 - 2) x 2 = 6 to the enemy; 4 - 1 = 3 to the knight.
        SkillCase{"DamageDoubledAfterArmor", {"Fury", 100, 2, 1, 0}, 10, 4, 14, 7, 7},
        SkillCase{"DefenseZeroCancelsTheHit", {"Wall", 100, 1, 0, 0}, 10, 7, 17, 10, 10},
        // 10 - 6 = 4 left, healed by 4 x 1.
        SkillCase{"RegenDoublesWhatIsLeft", {"Heal", 100, 1, 1, 1}, 10, 7, 17, 4, 8},
        SkillCase{"RegenStopsAtTheMaximum", {"Heal", 100, 1, 1, 1}, 10, 4, 17, 7, 10},
        SkillCase{"NoHealingInALostFight", {"Heal", 100, 1, 1, 1}, 3, 6, 17, -2, -2}),
    [](const ::testing::TestParamInfo<SkillCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerCardMoverTest, DeadCardShrinksAwayAndCannotBeTapped) {
    _battle.Front(battle_test::Enemy(10, 5, 0));
    Start({.health = 2, .damage = 1});
    Select(Knight());
    // The point is worked out while the card is in its place, so the same spot can be probed again
    // after its death.
    platform::Vec3 screen = _engine->MainCamera().WorldToScreenPoint(Knight().GetNode().WorldPosition());
    const platform::Vec2 home{screen.x, screen.y};
    // Shows that the probe does hit a living card; without this the empty result at the end would
    // prove nothing.
    EXPECT_EQ(_engine->HitTest(home), &Knight().GetNode());
    _battle.Tap(FrontEnemy());
    _engine.Frames(Frames(0.6) + Frames(0.1));
    // The height goes first, within 0.1 s of the fight, and the width is checked later.
    EXPECT_EQ(Knight().GetNode().LocalScale().y, 0);
    _engine.Frames(Frames(0.2) + Frames(0.3));
    EXPECT_EQ(Knight().GetNode().LocalScale().x, 0);
    EXPECT_EQ(Knight().GetNode().Parent(), &_battle.deck->GetNode()) << "it stays in the deck";
    EXPECT_EQ(_battle.deck->CurrentCardsCount(), 1);
    EXPECT_EQ(_engine->HitTest(home), nullptr) << "back in its place, squeezed to nothing";
}

TEST_F(PlayerCardMoverTest, LastCardDyingOnTheLastEnemyLosesTheLevel) {
    _battle.Front(battle_test::Enemy(3, 5, 0));
    Start({.health = 2, .damage = 5}, {"Knight"});
    // The field ends the level as won when the last row's card is covered.
    FrontEnemy().CoveredByPlayerCard.Subscribe([this](Card*) { _battle.finish->Activate(FinishType::Win); });
    Select(Knight());
    Forget();
    platform::LogCapture log;
    _battle.Tap(FrontEnemy());
    _engine.Frames(Frames(0.6));
    // The subscription above asks for a win when the enemy is covered, so the list must hold the
    // loss alone.
    EXPECT_EQ(_battle.ends->told, std::vector<std::string>{"lose"});
    // The deck counts the death before the card's own death sound plays.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"MoveCard", "Lose", "Death"})) << "the loss comes first";
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"all dead"});
    EXPECT_EQ(FrontEnemy().GetNode().LocalScale().x, 1) << "covered: the pop has begun";
}

TEST_F(PlayerCardMoverTest, KillThatLevelsUpShowsLevelUpJustAfterTheReturn) {
    // The enemy's last value, 10, fills the knight's experience step of 10, so this one kill is
    // enough for level 2.
    _battle.Front(battle_test::Enemy(3, 1, 0, 10));
    Start({.health = 10, .damage = 5, .experienceStep = 10});
    Select(Knight());
    _battle.Tap(FrontEnemy());
    EXPECT_FALSE(_battle.displays.winWindow->IsPopupOpened());
    _engine.Frames(Frames(0.6));
    EXPECT_TRUE(_battle.displays.winWindow->IsPopupOpened()) << "told at the kill";
    // 36 + 47 = 83 frames. The card has been back since frame 78, and the caption is due at 84,
    // which is 1.4 s after the tap.
    _engine.Frames(Frames(0.8) - 1);
    EXPECT_NE(_battle.displays.captionText->GetText(), "Level UP");
    EXPECT_TRUE(_battle.mover->CanUse()) << "the card is back already";
    _engine.Frames(1);
    EXPECT_EQ(_battle.displays.captionText->GetText(), "Level UP");
    EXPECT_EQ(Knight().CharacterData()->Level(), 2);
    EXPECT_EQ(_battle.displays.popup->CurrentCard(), &Knight());
}

TEST_F(PlayerCardMoverTest, FieldTapsWithoutSelectionOrOutsideTheFrontRowDoNothing) {
    _battle.Front(battle_test::Enemy(10, 1, 0)).Second(battle_test::Enemy(10, 1, 0));
    Start({.damage = 3});
    platform::Vec3 home = Knight().GetNode().WorldPosition();

    _battle.Tap(FrontEnemy());
    // Longer than the longest move, so a move started by mistake would have dealt its damage
    // before the checks.
    _engine.Seconds(1.5);
    EXPECT_TRUE(_battle.mover->CanUse());
    EXPECT_EQ(FrontEnemy().LivesCount(), 10);

    Select(Knight());
    Forget();
    _battle.Tap(*_battle.second[0]);
    _engine.Seconds(1.5);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(Felt().empty());
    EXPECT_EQ(_battle.mover->SelectedCard(), &Knight()) << "the selection stays";
    EXPECT_EQ(Knight().GetNode().WorldPosition(), home);
    EXPECT_EQ(static_cast<EnemyCard*>(_battle.second[0])->LivesCount(), 10);
}

TEST_F(PlayerCardMoverTest, TapsDuringAMoveAreIgnored) {
    _battle.Front(battle_test::Enemy(10, 1, 0)).Front(battle_test::Enemy(10, 1, 0));
    Start({.health = 10, .damage = 3});
    tutorial::Tutorial& tutorial = AddTutorial(6);
    Select(Knight());
    _battle.Tap(FrontEnemy(0));
    Forget();
    // Selecting the knight has already moved the step on, so it is set back to 6; a selection
    // accepted during the move would turn it into 7.
    tutorial._currentStepNumber = 6;
    // Mid-flight, since the card lands only at frame 24. The three taps then try another deck
    // card, another enemy and the moving card itself.
    _engine.Frames(10);
    _battle.Tap(Mage());
    _battle.Tap(FrontEnemy(1));
    _battle.Tap(Knight());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(tutorial.CurrentStepNumber(), 6) << "no step 6 for a tap during the move";
    EXPECT_EQ(_battle.mover->SelectedCard(), &Knight());
    // Long enough for the first move to end and for a wrongly accepted second one to show: enemy 0
    // loses 3 of its 10 lives, enemy 1 none.
    _engine.Seconds(2);
    EXPECT_EQ(FrontEnemy(1).LivesCount(), 10);
    EXPECT_EQ(FrontEnemy(0).LivesCount(), 7) << "only the first move was made";
}

TEST_F(PlayerCardMoverTest, SelectingAgainOnlyReportsTheTutorialStep) {
    _battle.Front(battle_test::Enemy(10, 1, 0));
    Start({});
    tutorial::Tutorial& tutorial = AddTutorial(6);
    _battle.Tap(Knight());
    EXPECT_EQ(Heard(), std::vector<std::string>{"PickCard"});
    EXPECT_EQ(Felt(), std::vector<float>{Tic});
    EXPECT_EQ(tutorial.CurrentStepNumber(), 7);
    // The argument is the value returned when nothing is saved, so 7 can only come from the store.
    EXPECT_EQ(progress::SavedProgress(_engine.engine()).TutorialStep(0), 7);
    tutorial._currentStepNumber = 6;
    _engine.Frames(Frames(0.3));
    EXPECT_EQ(Knight().GetNode().LocalScale(), platform::Vec3::Uniform(1.1f));

    _battle.Tap(Knight());
    _engine.Frames(Frames(0.3));
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(Felt().empty());
    EXPECT_EQ(tutorial.CurrentStepNumber(), 7) << "the selected card's tap reports step 6 again";
    // Still 1.1: a second tap neither grows the card further nor puts it back to its resting size.
    EXPECT_EQ(Knight().GetNode().LocalScale(), platform::Vec3::Uniform(1.1f));
    EXPECT_EQ(_battle.mover->SelectedCard(), &Knight());
}

TEST_F(PlayerCardMoverTest, SelectingAnotherCardShrinksThePreviousOne) {
    _battle.Front(battle_test::Enemy(10, 1, 0));
    Start({});
    Select(Knight());
    _battle.Tap(Mage());
    _engine.Frames(Frames(0.3));
    EXPECT_EQ(Knight().GetNode().LocalScale(), platform::Vec3::Uniform(0.9f));
    EXPECT_EQ(Mage().GetNode().LocalScale(), platform::Vec3::Uniform(1.1f));
    EXPECT_EQ(_battle.mover->SelectedCard(), &Mage());
    // The return place must follow the new selection, or the mage would fly back to the knight's
    // slot.
    EXPECT_EQ(_battle.mover->StartCardPosition(), Mage().GetNode().WorldPosition());
}

TEST_F(PlayerCardMoverTest, WithoutATutorialTheTapsGoOn) {
    _battle.Front(battle_test::Money(1));
    Start({});
    // Selecting a card and taking money are the taps that report tutorial steps, so both are tried
    // with no tutorial in the scene.
    Select(Knight());
    _battle.Tap(*_battle.front[0]);
    EXPECT_EQ(FramesUntilFree(), Frames(1.2));
}

// A tutorial that went away (its object destroyed) is no longer reached by the taps.
TEST_F(PlayerCardMoverTest, ATutorialThatIsGoneIsNotCalled) {
    _battle.Front(battle_test::Money(1));
    Start({});
    // Step 6 is the one a selection completes, so a call that still reached the tutorial would
    // save a 7.
    tutorial::Tutorial& tutorial = AddTutorial(6);
    _engine->Destroy(&tutorial.GetNode());
    // The destruction has taken effect once this frame has run; the assert then stops the test if
    // the tutorial can still be found, as the rest would prove nothing.
    _engine.Frames(1);
    ASSERT_EQ(tutorial::Tutorial::Instance(), nullptr);
    Select(Knight());
    _battle.Tap(*_battle.front[0]);
    EXPECT_EQ(FramesUntilFree(), Frames(1.2));
    EXPECT_EQ(progress::SavedProgress(_engine.engine()).TutorialStep(-1), -1) << "no step was saved";
}

}  // namespace

}  // namespace battle
