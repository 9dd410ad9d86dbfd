// The collection and the deck on the real inventory screen: cards the collection track kept for a
// full inventory, stored names the catalogue does not know, and a deck card that cannot go back
// because every inventory slot is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "tests/progress/inventory/InventoryTestSupport.h"

namespace {

using inventory_test::InventoryScreen;
using Names = std::vector<std::string>;

// Every log line written while the object lives, as the runner prints it.
class LogLines {
public:
    Names lines() const {
        Names out;
        for (const auto& line : _capture.Lines()) out.push_back(platform::Log::Format(line.level, line.text));
        return out;
    }

private:
    platform::LogCapture _capture;
};

void StoreInventory(progress::SavedProgress& progress, const Names& names) {
    progress.SetFirstInventoryOpen(true);
    for (std::size_t i = 0; i < names.size(); ++i) progress.SetInventoryCard(static_cast<int>(i), names[i]);
}

const Names FullCollection{"Knight", "Archer", "Ninja", "Wizard", "Paladin", "Fairy", "Vampire", "Barbarian", ""};

TEST(KeptCollectionCardsTest, TheyFillTheFreeSlotsInOrderAndTheRestWaits) {
    InventoryScreen screen;
    progress::SavedProgress progress(screen.Engine());
    StoreInventory(progress, FullCollection);  // one free slot: the last
    progress.SetPendingCollectionCards({"Dragon Rider", "Ninja"});
    LogLines log;
    screen.Open();

    EXPECT_EQ(screen.StoredInventory()[8], "Dragon Rider");
    EXPECT_EQ(progress.PendingCollectionCards(), Names{"Ninja"});
    EXPECT_EQ(screen.Slot(8).CurrentCard->CharacterData()->Name(), "Dragon Rider");
    EXPECT_EQ(log.lines(), Names{"[info] Collection card Dragon Rider joins the inventory"});

    // With no slot free the card keeps waiting, also over a further opening.
    screen.Open();
    EXPECT_EQ(progress.PendingCollectionCards(), Names{"Ninja"});
    EXPECT_EQ(screen.StoredInventory()[8], "Dragon Rider");
}

TEST(StoredNamesTest, ANameTheCatalogueDoesNotHoldIsSkippedWithOneErrorLine) {
    InventoryScreen screen;
    progress::SavedProgress progress(screen.Engine());
    StoreInventory(progress, {"Knight", "Ghost Hero"});
    progress.SetDeckCard(0, "Old Hero");
    progress.SetDeckCard(1, "Archer");
    LogLines log;
    screen.Open();

    EXPECT_EQ(log.lines(), (Names{"[error] Deck slot 0: no card named 'Old Hero'",
                                "[error] Inventory slot 1: no card named 'Ghost Hero'"}));
    EXPECT_TRUE(screen.Slot(1).IsEmpty);
    EXPECT_TRUE(screen.DeckSlot(0).IsEmpty);
    EXPECT_EQ(screen.DeckSlot(1).CurrentCard->CharacterData()->Name(), "Archer");
    EXPECT_NE(screen.Card("Knight"), nullptr);
}

TEST(FullCollectionTest, ADeckCardSentBackStaysInTheDeckAndThePlayerIsTold) {
    InventoryScreen screen;
    progress::SavedProgress progress(screen.Engine());
    Names full = FullCollection;
    full[8] = "Dragon Rider";
    StoreInventory(progress, full);
    progress.SetDeckCard(0, "Ninja");
    screen.Open();
    battle::PlayerCard* ninja = nullptr;
    for (auto& slot : screen.Deck()._deckSlots)
        if (slot->CurrentCard) ninja = slot->CurrentCard.Get();
    ASSERT_NE(ninja, nullptr);
    screen.Tap(*ninja);
    LogLines log;
    screen.Mover().TryRemoveFromDeck();

    EXPECT_EQ(log.lines(), Names{"[info] Inventory full: Ninja stays in the deck"});
    EXPECT_EQ(screen.StoredDeck(), (Names{"Ninja", "", ""}));
    EXPECT_EQ(screen.StoredInventory(), full);
    EXPECT_TRUE(screen.Deck().CheckCardInDeck(ninja));
    EXPECT_EQ(screen.Mover()._selectedCard.Get(), ninja);

    platform::Node& notice = screen.Mover()._fullInventoryText->GetNode();
    screen.game.Seconds(0.3);
    EXPECT_FLOAT_EQ(notice.LocalScale().x, 1);
    screen.game.Seconds(progress::InventoryCardMover::FullNoticeSeconds);
    EXPECT_FLOAT_EQ(notice.LocalScale().x, 0);
}

}  // namespace
