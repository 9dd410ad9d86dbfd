// The inventory reports to the scene's tutorial: a card picked completes main step 3, a card in
// the deck main step 4, a character with a skill charge shows extra step 0 and a skill upgrade
// completes it. Without a tutorial in the scene nothing is reported.
#include <gtest/gtest.h>

#include "inventory/SkillsChargesCounter.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "progress/SavedProgress.h"
#include "tests/inventory/InventoryTestSupport.h"
#include "tutorial/Tutorial.h"

namespace {

using inventory_test::InventoryScreen;

TEST(InventoryTutorialTest, PickingMovingAndUpgradingCompleteTheirSteps) {
    InventoryScreen screen;
    progress::SavedProgress progress(screen.Engine());
    progress.SetTutorialStep(3);
    progress.SetFirstInventoryOpen(true);
    progress.SetInventoryCard(0, "Knight");
    progress.SetSkillCharges("Knight", 1);
    screen.Open();
    tutorial::Tutorial* tutorial = tutorial::Tutorial::Instance();
    ASSERT_NE(tutorial, nullptr) << "the inventory scene has its tutorial";
    ASSERT_EQ(tutorial->CurrentStepNumber(), 3);
    platform::PanelGroup& skillHint = *tutorial->_dopSteps.at(0);
    EXPECT_FALSE(skillHint.GetNode().ActiveSelf());

    screen.Tap(*screen.Card("Knight"));
    EXPECT_EQ(tutorial->CurrentStepNumber(), 4);
    screen.game.Seconds(0.6);
    EXPECT_TRUE(skillHint.GetNode().ActiveSelf()) << "the Knight has a charge: the upgrade hint shows";
    EXPECT_FLOAT_EQ(skillHint.Alpha(), 1);

    screen.Tap(*screen.Find<inventory::SkillsChargesCounter>()->_upgradeButtons[0]);
    EXPECT_TRUE(progress.TutorialDopStepCompleted(0));
    screen.game.Seconds(0.6);
    EXPECT_FALSE(skillHint.GetNode().ActiveSelf()) << "faded out and switched off";

    screen.Tap(*screen.Card("Knight"));
    screen.Tap(screen.DeckSlot(0));
    EXPECT_EQ(tutorial->CurrentStepNumber(), 5);
    EXPECT_EQ(progress.TutorialStep(0), 5);
}

TEST(InventoryTutorialTest, WithoutATutorialNothingIsReported) {
    InventoryScreen screen(0);  // a content set without hints
    progress::SavedProgress progress(screen.Engine());
    progress.SetFirstInventoryOpen(true);
    progress.SetInventoryCard(0, "Knight");
    screen.Open();
    ASSERT_EQ(tutorial::Tutorial::Instance(), nullptr);
    screen.Tap(*screen.Card("Knight"));
    screen.Tap(screen.DeckSlot(0));
    EXPECT_EQ(progress.TutorialStep(-1), -1) << "no step saved";
}

}  // namespace
