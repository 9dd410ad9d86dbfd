// The inventory reports to the scene's tutorial: a card picked completes main step 3, a card in
// the deck main step 4, and a skill upgrade extra step 0. Without a tutorial nothing is reported.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "progress/SavedProgress.h"
#include "progress/inventory/SkillsChargesCounter.h"
#include "progress/tutorial/Tutorial.h"
#include "tests/progress/inventory/InventoryTestSupport.h"

namespace {

using inventory_test::InventoryScreen;

TEST(InventoryTutorialTest, PickingMovingAndUpgradingCompleteTheirSteps) {
    InventoryScreen screen;
    progress::SavedProgress progress(screen.Engine());
    // The saved state is written before Open so the screen starts from it: main step 3 pending,
    // the Knight in entry 0 and one charge to pay for the upgrade.
    progress.SetTutorialStep(3);
    progress.SetFirstInventoryOpen(true);
    progress.SetInventoryCard(0, "Knight");
    progress.SetSkillCharges("Knight", 1);
    screen.Open();
    auto* tutorial = screen.Engine().ActiveScene()->CreateRoot("Tutorial")->AddBehaviour<progress::Tutorial>();
    // Eight main entries and one extra entry put steps 3 to 5 and extra step 0 inside the lists.
    tutorial->_steps.resize(8);
    tutorial->_dopSteps.resize(1);
    ASSERT_EQ(progress::Tutorial::Instance(), tutorial);

    screen.Tap(*screen.Card("Knight"));
    EXPECT_EQ(tutorial->CurrentStepNumber(), 4);
    // The upgrade buttons need 0.3 s to grow to full size before the press.
    screen.game.Seconds(0.3);
    screen.Tap(*screen.Find<progress::SkillsChargesCounter>()->_upgradeButtons[0]);
    EXPECT_TRUE(progress.TutorialDopStepCompleted(0));
    // The Knight is tapped again so that the tap on the deck slot has a card to place.
    screen.Tap(*screen.Card("Knight"));
    screen.Tap(screen.DeckSlot(0));
    EXPECT_EQ(tutorial->CurrentStepNumber(), 5);
    // The fallback 0 differs from 5, so this passes only if the step was saved.
    EXPECT_EQ(progress.TutorialStep(0), 5);
}

TEST(InventoryTutorialTest, WithoutATutorialNothingIsReported) {
    InventoryScreen screen;
    progress::SavedProgress progress(screen.Engine());
    progress.SetFirstInventoryOpen(true);
    progress.SetInventoryCard(0, "Knight");
    screen.Open();
    screen.Tap(*screen.Card("Knight"));
    screen.Tap(screen.DeckSlot(0));
    // The fallback -1 comes back when no step is stored.
    EXPECT_EQ(progress.TutorialStep(-1), -1) << "no step saved";
}

}  // namespace
