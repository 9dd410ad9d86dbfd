// Buttons: taps reach them through the engine's delivery, only while they can be used.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// Drives a button through taps and checks which of them reach its click list. The fixture nests an
// icon in a button in an overlay panel, and the button's click raises a shared counter. Most tests
// hand a tap straight to a node with DeliverTap, which skips the hit test; one queues a screen tap
// and lets a frame find the node under it.
class ButtonTest : public ::testing::Test {
protected:
    TestEngine game;
    Node* panel = nullptr;
    Node* buttonNode = nullptr;
    Node* icon = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        game.StartScene("Menu", [this](Scene& s) {
            panel = s.CreateRoot("Panel");
            panel->SetLayer(DrawLayer::Overlay);
            buttonNode = panel->CreateChild("NextButton");
            // With the panel left at its default place, this is also the screen point of the
            // button's centre, and of the icon's, which the queued tap aims at.
            buttonNode->SetLocalPosition({540, 400});
            buttonNode->SetSize({300, 120});
            button = buttonNode->AddBehaviour<Button>();
            button->SetOnClick("LoadNextLevel", [this] { ++clicks; });
            icon = buttonNode->CreateChild("Icon");
            icon->SetSize({80, 80});
            icon->AddBehaviour<Image>("emoji:▶️")->SetRaycastTarget(true);
        });
    }
};

TEST_F(ButtonTest, TapOnTheButtonRunsItsClickOnce) {
    game->DeliverTap(*buttonNode);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->Operation(), "LoadNextLevel");
}

TEST_F(ButtonTest, TapOnAChildImageBubblesUpToTheButton) {
    // Through the real hit test: the icon catches the tap because its image is a tap target.
    game->GetInput().QueueTapAt({540, 400});
    // A queued tap is handled when a frame runs, not when it is queued.
    game.Frames(1);
    EXPECT_EQ(clicks, 1);
    // The hit is the icon, not the button, so the click counted above can only have come by
    // bubbling up.
    EXPECT_EQ(game->HitTest({540, 400}), icon);
}

TEST_F(ButtonTest, NotInteractableButtonIgnoresTaps) {
    button->SetInteractable(false);
    game->DeliverTap(*icon);
    game->DeliverTap(*buttonNode);
    EXPECT_EQ(clicks, 0);
    // Click reports a refusal by returning false, so a direct call is blocked as well as a tap.
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    game->DeliverTap(*icon);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PanelGroupThatIsNotInteractableSwitchesOffTheButtonsBelow) {
    auto* group = panel->AddBehaviour<PanelGroup>();
    group->SetInteractable(false);
    game->DeliverTap(*buttonNode);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->Interactable());  // its own flag is unchanged
    // Interactable reads the button's own flag; IsInteractable also takes the groups above it into
    // account.
    EXPECT_FALSE(button->IsInteractable());
    group->SetEnabled(false);  // a disabled group no longer counts
    game->DeliverTap(*buttonNode);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ClickThatReplacesTheClickListRunsOnlyTheOldListThisTime) {
    int second = 0;
    // Replaces the fixture's click too; otherwise the first tap would count 2.
    button->SetOnClick("SwitchSound", [&] {
        ++clicks;
        // Swaps the list while it is being run, which must neither cut the current run short nor
        // start the new click within the same tap.
        button->SetOnClick("SwitchMusic", [&] { ++second; });
    });
    int extra = 0;
    // Subscribed after the click, so it is still due to run when that click replaces the list.
    button->Clicked().Subscribe([&] { ++extra; });
    game->DeliverTap(*buttonNode);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(extra, 1);  // the old list runs to its end
    EXPECT_EQ(second, 0);
    game->DeliverTap(*buttonNode);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(extra, 1);  // replaced with the rest of the list
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->Operation(), "SwitchMusic");
}

TEST_F(ButtonTest, TargetGraphicIsTheImageOnItsNodeUnlessOneIsSet) {
    // The icon's image does not count: the fallback looks on the button's own node, not on its
    // children.
    EXPECT_EQ(button->TargetGraphic(), nullptr);
    auto* own = buttonNode->AddBehaviour<Image>();
    EXPECT_EQ(button->TargetGraphic(), own);
    auto* iconImage = icon->GetBehaviour<Image>();
    button->SetTargetGraphic(iconImage);
    EXPECT_EQ(button->TargetGraphic(), iconImage);
    game->Destroy(icon);
    // The frame lets the destruction take effect before the target is read again.
    game.Frames(1);
    EXPECT_EQ(button->TargetGraphic(), own);  // a destroyed target reads as unset
}

}  // namespace
