// Skill charges on the details panel: the count of the selected character, spending them, the
// upgrade buttons that pulse only while charges are left, and an upgrade raising its skill.
#include <gtest/gtest.h>

#include <string>

#include "battle/PlayerSkill.h"
#include "battle/SkillDataSO.h"
#include "inventory/InventoryCardDataShower.h"
#include "inventory/InventorySkillShower.h"
#include "inventory/SkillsChargesCounter.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "tests/inventory/InventoryTestSupport.h"

namespace {

using inventory_test::InventoryScreen;

// The screen with the Knight selected, who has `charges` unspent charges.
struct KnightSelected {
    // The screen owns the store and the game clock, so the struct keeps it for the whole test, and
    // the pointer to the counter is taken only after the scene has opened.
    InventoryScreen screen;
    inventory::SkillsChargesCounter* counter = nullptr;

    // The charges are stored before Open, so the screen starts from them. Setting the
    // first-opening flag keeps the opening from handing out the starter cards, which leaves the
    // Knight as the one card placed here.
    explicit KnightSelected(int charges) {
        progress::SavedProgress progress(screen.Engine());
        progress.SetFirstInventoryOpen(true);
        progress.SetInventoryCard(0, "Knight");
        progress.SetSkillCharges("Knight", charges);
        screen.Open();
        screen.Tap(*screen.Card("Knight"));
        counter = screen.Find<inventory::SkillsChargesCounter>();
    }
    platform::Button& UpgradeButton(int row) { return *counter->_upgradeButtons[row]; }
    // Reads through a new SavedProgress instead of asking the counter, so a count that changed on
    // screen but was not saved shows up as a difference.
    int StoredCharges() { return progress::SavedProgress(screen.Engine()).SkillCharges("Knight"); }
};

struct ChargesCase {
    int charges;
    int spend;  // charges asked for by one TryGetCharges
    // Spending is all or nothing: asking for 3 with 2 in hand leaves 2, not 0.
    int left;
    bool buttonsUp;
};

class SkillChargesTest : public ::testing::TestWithParam<ChargesCase> {};

// Each case compares the count in three places, the counter, the store and the text, because a
// spend has to change them together. The buttons are checked last, as their scale needs game time
// to settle.
TEST_P(SkillChargesTest, SpendingLeavesTheCountSavedShownAndTheButtonsToMatch) {
    const ChargesCase c = GetParam();
    KnightSelected knight(c.charges);
    EXPECT_EQ(knight.counter->CurrentCount(), c.charges);
    EXPECT_EQ(knight.counter->_countText->GetText(), std::to_string(c.charges));

    // The expected result is derived from the counts. Each case asks for at least one charge, so a
    // spend succeeded exactly when the count changed: 2 to 1 expects true, 2 to 2 expects false.
    EXPECT_EQ(knight.counter->TryGetCharges(c.spend), c.left != c.charges);
    EXPECT_EQ(knight.counter->CurrentCount(), c.left);
    EXPECT_EQ(knight.StoredCharges(), c.left);
    EXPECT_EQ(knight.counter->_countText->GetText(), std::to_string(c.left));
    // Half a second covers the 0.3 s rise to full size, so a button that is up is already pulsing
    // and one with no charges left must have reached 0.
    knight.screen.game.Seconds(0.5);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(knight.UpgradeButton(row).Interactable(), c.buttonsUp) << "row " << row;
        const float scale = knight.UpgradeButton(row).GetNode().LocalScale().x;
        if (c.buttonsUp)
            EXPECT_GE(scale, 0.9f - 1e-4f) << "row " << row;  // pulsing between 1 and 0.9
        else
            EXPECT_FLOAT_EQ(scale, 0) << "row " << row;
    }
}

// The cases cover an empty count, spending the last charge, asking for more than there is, and a
// spend that leaves some. Only the two that end above 0 expect the buttons up.
INSTANTIATE_TEST_SUITE_P(Counts, SkillChargesTest,
                         ::testing::Values(ChargesCase{0, 1, 0, false}, ChargesCase{1, 1, 0, false},
                                           ChargesCase{2, 3, 2, true}, ChargesCase{2, 1, 1, true},
                                           ChargesCase{0, 3, 0, false}));

// The samples fall on the turning points of the pulse, at 0.3, 0.6 and 0.9 s after the selection,
// where the scale should be 1, 0.9 and 1 again.
TEST(SkillChargesPulseTest, ButtonsPulseBetweenOneAndNineTenthsAndReselectingDoesNotStack) {
    KnightSelected knight(2);
    platform::Node& button = knight.UpgradeButton(0).GetNode();
    // Up to 1 over 0.3 s, then down to 0.9 over 0.3 s and back, endlessly.
    knight.screen.game.Seconds(0.3);
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 1e-4f);
    knight.screen.game.Seconds(0.3);
    EXPECT_NEAR(button.LocalScale().x, 0.9f, 1e-4f);
    knight.screen.game.Seconds(0.3);
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 1e-4f);

    // Counted while the pulse is already running, as the baseline for the taps below. If each tap
    // started another pulse without ending the previous one, the count would stay higher.
    const std::size_t running = knight.screen.Engine().Tweens().RunningCount();
    for (int i = 0; i < 3; ++i) knight.screen.Tap(*knight.screen.Card("Knight"));
    // One second gives short tweens started by the taps time to end, so what remains is the
    // endless ones. The check is "at most" because tweens from before may have ended too.
    knight.screen.game.Seconds(1);
    EXPECT_LE(knight.screen.Engine().Tweens().RunningCount(), running);
}

TEST(SkillUpgradeTest, AnUpgradeSpendsOneChargeAndRaisesItsRowsSkill) {
    KnightSelected knight(1);
    auto* details = knight.screen.Find<inventory::InventoryCardDataShower>();
    // Row 0 of the details panel belongs to upgrade button 0, and row 1 to button 1; the test
    // relies on this pairing at both presses.
    inventory::InventorySkillShower& row = *details->_skillsShowers[0];
    // A reference to the skill data the row itself uses, so Level() and TotalChance() read after
    // the tap give the upgraded values.
    battle::SkillDataSO& skill = *row._currentSkill->SkillData();
    const int level = skill.Level();
    // Lets the button grow to full size before it is tapped.
    knight.screen.game.Seconds(0.3);

    knight.screen.Tap(knight.UpgradeButton(0));
    EXPECT_EQ(skill.Level(), level + 1);
    EXPECT_EQ(progress::SavedProgress(knight.screen.Engine()).SkillLevel(skill.Name()), level + 1);
    EXPECT_EQ(row._skillLevelText->GetText(), "Level " + std::to_string(level + 1));
    EXPECT_EQ(row._skillChanceText->GetText(), "Chance " + std::to_string(skill.TotalChance()) + "%");
    EXPECT_EQ(knight.StoredCharges(), 0);

    // No charge left: the buttons go away and a press does nothing.
    knight.screen.game.Seconds(0.5);
    EXPECT_FALSE(knight.UpgradeButton(0).Interactable());
    // Presses the other row's button, so its skill staying at level 1, where it stands with no
    // level stored, shows that the press had no effect.
    knight.screen.Tap(knight.UpgradeButton(1));
    EXPECT_EQ(details->_skillsShowers[1]->_currentSkill->SkillData()->Level(), 1);
}

}  // namespace
