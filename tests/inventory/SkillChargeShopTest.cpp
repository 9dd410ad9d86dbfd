// The charge shop of the details panel: a skill charge for coins at a price that grows with the
// charges the character bought, paid through the coin counter and written at once; the button
// shows the price, can be pressed only while the coins cover it, and opens once the hint at
// skill upgrades is done.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "feedback/CoinsCounter.h"
#include "inventory/SkillChargeShop.h"
#include "inventory/SkillsChargesCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "tests/inventory/InventoryTestSupport.h"

namespace {

using inventory::SkillChargeShop;
using inventory_test::InventoryScreen;
using progress::SavedProgress;

// The screen with the Knight selected: `coins` coins, `charges` unspent charges, `bought`
// charges bought before, and the hint at skill upgrades done or not.
struct KnightAtTheShop {
    InventoryScreen screen;
    SkillChargeShop* shop = nullptr;

    KnightAtTheShop(int coins, int charges, int bought, bool hintDone = true) {
        SavedProgress progress(screen.Engine());
        progress.SetFirstInventoryOpen(true);
        progress.SetInventoryCard(0, "Knight");
        progress.SetCoins(coins);
        progress.SetSkillCharges("Knight", charges);
        progress.SetBoughtSkillCharges("Knight", bought);
        progress.SetTutorialDopStepCompleted(0, hintDone);
        screen.Open();
        screen.Tap(*screen.Card("Knight"));
        screen.game.Seconds(0.5);
        shop = screen.Find<SkillChargeShop>();
    }
    platform::Button& Button() { return *shop->_buyButton; }
    SavedProgress Progress() { return SavedProgress(screen.Engine()); }
};

TEST(SkillChargeShopPrice, GrowsByAStepForEveryChargeBought) {
    EXPECT_EQ(SkillChargeShop::Price(0), SkillChargeShop::FirstPrice);
    EXPECT_EQ(SkillChargeShop::Price(1), SkillChargeShop::FirstPrice + SkillChargeShop::PriceStep);
    EXPECT_EQ(SkillChargeShop::Price(7), SkillChargeShop::FirstPrice + 7 * SkillChargeShop::PriceStep);
    EXPECT_EQ(SkillChargeShop::Price(-4), SkillChargeShop::FirstPrice);  // a count below 0 buys nothing cheaper
    EXPECT_GT(SkillChargeShop::Price(SavedProgress::MaxCharacterLevel), 0);  // the largest stored count
    EXPECT_EQ(SkillChargeShop::Caption(40), "+1 ✨\n🪙 40");
}

struct BuyCase {
    const char* what;
    int coinsOverPrice;  // the purse against the price of the next charge
    int charges, bought;
    bool sold;
};

class SkillChargeShopBuy : public ::testing::TestWithParam<BuyCase> {};

TEST_P(SkillChargeShopBuy, PaysTheGrowingPriceAndAddsOneChargeOrChangesNothing) {
    const BuyCase c = GetParam();
    const int price = SkillChargeShop::Price(c.bought);
    const int coins = price + c.coinsOverPrice;
    KnightAtTheShop knight(coins, c.charges, c.bought);
    EXPECT_EQ(knight.shop->_priceText->GetText(), SkillChargeShop::Caption(price));
    EXPECT_EQ(knight.Button().Interactable(), c.sold);
    EXPECT_FLOAT_EQ(knight.Button().GetNode().LocalScale().x, 1);

    EXPECT_EQ(knight.shop->TryBuyCharge(), c.sold);
    SavedProgress progress = knight.Progress();
    const int spent = c.sold ? price : 0;
    EXPECT_EQ(progress.Coins(), coins - spent);
    EXPECT_EQ(feedback::CoinsCounter::Instance()->CurrentCount(), coins - spent);
    EXPECT_EQ(progress.SkillCharges("Knight"), c.charges + (c.sold ? 1 : 0));
    EXPECT_EQ(progress.BoughtSkillCharges("Knight"), c.bought + (c.sold ? 1 : 0));
    auto* counter = knight.screen.Find<inventory::SkillsChargesCounter>();
    EXPECT_EQ(counter->CurrentCount(), c.charges + (c.sold ? 1 : 0));
    EXPECT_EQ(counter->_countText->GetText(), std::to_string(c.charges + (c.sold ? 1 : 0)));
    // The next price, and whether the coins left cover it.
    const int next = SkillChargeShop::Price(progress.BoughtSkillCharges("Knight"));
    EXPECT_EQ(knight.shop->_priceText->GetText(), SkillChargeShop::Caption(next));
    EXPECT_EQ(knight.Button().Interactable(), progress.Coins() >= next);
    // A charge bought raises the upgrade buttons like an earned one.
    knight.screen.game.Seconds(0.6);
    EXPECT_EQ(counter->_upgradeButtons[0]->Interactable(), c.charges + (c.sold ? 1 : 0) > 0);
}

INSTANTIATE_TEST_SUITE_P(Purses, SkillChargeShopBuy,
                         ::testing::Values(BuyCase{"the first charge, coins just enough", 0, 0, 0, true},
                                           BuyCase{"one coin short", -1, 0, 0, false},
                                           BuyCase{"the fourth, dearer", 0, 2, 3, true},
                                           BuyCase{"one coin short of the fourth", -1, 2, 3, false},
                                           BuyCase{"a rich purse: one charge a tap", 400, 0, 0, true}));

TEST(SkillChargeShopOpening, OpensOnlyOnceTheHintAtUpgradesIsDoneAndAFirstUpgradeOpensIt) {
    KnightAtTheShop knight(100, 1, 0, /*hintDone=*/false);
    EXPECT_FLOAT_EQ(knight.Button().GetNode().LocalScale().x, 0);
    EXPECT_FALSE(knight.Button().Interactable());
    // Spending the charge completes the hint; the shop opens on the same selection.
    knight.screen.Tap(knight.screen.Find<inventory::SkillsChargesCounter>()->_upgradeButtons[0]->GetNode());
    knight.screen.game.Seconds(0.5);
    EXPECT_TRUE(knight.Progress().TutorialDopStepCompleted(0));
    EXPECT_FLOAT_EQ(knight.Button().GetNode().LocalScale().x, 1);
    EXPECT_TRUE(knight.Button().Interactable());
    // A tap on it buys, through the screen's own tap delivery.
    knight.screen.Tap(knight.Button().GetNode());
    EXPECT_EQ(knight.Progress().Coins(), 100 - SkillChargeShop::FirstPrice);
    EXPECT_EQ(knight.Progress().BoughtSkillCharges("Knight"), 1);
}

TEST(SkillChargeShopOpening, SellsNothingOnceEverySkillFiresOnEveryMove) {
    struct Case {
        int shieldBlock, powerStrike;  // skill levels
        bool soldOut;
    };
    // Shield Block starts at 4 % and Power Strike at 5 %, one point a level: 99 % fires always.
    const Case cases[] = {{95, 94, true}, {94, 94, false}, {95, 93, false}, {200, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("levels {} and {}", c.shieldBlock, c.powerStrike));
        InventoryScreen screen;
        SavedProgress progress(screen.Engine());
        progress.SetFirstInventoryOpen(true);
        progress.SetInventoryCard(0, "Knight");
        progress.SetCoins(1000);
        progress.SetTutorialDopStepCompleted(0, true);
        progress.SetSkillLevel("Shield Block", c.shieldBlock);
        progress.SetSkillLevel("Power Strike", c.powerStrike);
        screen.Open();
        screen.Tap(*screen.Card("Knight"));
        auto* shop = screen.Find<SkillChargeShop>();
        EXPECT_EQ(shop->SoldOut(), c.soldOut);
        EXPECT_EQ(shop->_priceText->GetText(),
                  c.soldOut ? SkillChargeShop::SoldOutCaption : SkillChargeShop::Caption(SkillChargeShop::FirstPrice));
        EXPECT_EQ(shop->_buyButton->Interactable(), !c.soldOut);
        EXPECT_EQ(shop->TryBuyCharge(), !c.soldOut);
        EXPECT_EQ(SavedProgress(screen.Engine()).Coins(), c.soldOut ? 1000 : 1000 - SkillChargeShop::FirstPrice);
    }
}

TEST(SkillChargeShopOpening, PutsTheButtonAwayWhenNoCardIsShown) {
    KnightAtTheShop knight(100, 0, 0);
    ASSERT_FLOAT_EQ(knight.Button().GetNode().LocalScale().x, 1);
    knight.shop->HideValues();
    knight.screen.game.Seconds(0.5);
    EXPECT_FLOAT_EQ(knight.Button().GetNode().LocalScale().x, 0);
    EXPECT_FALSE(knight.Button().Interactable());
    EXPECT_FALSE(knight.shop->TryBuyCharge());  // no character to sell to
    EXPECT_EQ(knight.Progress().Coins(), 100);
}

}  // namespace
