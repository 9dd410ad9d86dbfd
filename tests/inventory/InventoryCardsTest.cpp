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
#include "tests/inventory/InventoryTestSupport.h"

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
    InventoryScreen screen(1);
    progress::SavedProgress progress(screen.Engine());
    StoreInventory(progress, FullCollection);  // one free slot: the last
    progress.SetPendingCollectionCards({"Dragon Rider", "Hero 1"});
    LogLines log;
    screen.Open();

    EXPECT_EQ(screen.StoredInventory()[8], "Dragon Rider");
    EXPECT_EQ(progress.PendingCollectionCards(), Names{"Hero 1"});
    EXPECT_EQ(screen.Slot(8).CurrentCard->CharacterData()->Name(), "Dragon Rider");
    EXPECT_EQ(log.lines(), Names{"[info] Collection card Dragon Rider joins the inventory"});

    // With no slot free the card keeps waiting, also over a further opening.
    screen.Open();
    EXPECT_EQ(progress.PendingCollectionCards(), Names{"Hero 1"});
    EXPECT_EQ(screen.StoredInventory()[8], "Dragon Rider");
}

// Each character is granted once, so a second copy of a name is what a game stopped in the
// middle of a move left behind: the next opening keeps one and saves the rows without the other.
TEST(KeptCollectionCardsTest, ACardStoredTwiceIsShownAndKeptOnce) {
    InventoryScreen screen;
    progress::SavedProgress progress(screen.Engine());
    StoreInventory(progress, {"Knight", "Archer", "Ninja"});
    progress.SetDeckCard(0, "Knight");
    progress.SetDeckCard(2, "Knight");
    progress.SetPendingCollectionCards({"Ninja", "Wizard"});
    LogLines log;
    screen.Open();

    EXPECT_EQ(log.lines(), (Names{"[info] Deck slot 2: Knight is in the deck already",
                                 "[info] Inventory slot 0: Knight is owned already",
                                 "[info] Collection card Ninja is owned already",
                                 "[info] Collection card Wizard joins the inventory"}));
    EXPECT_EQ(screen.StoredDeck(), (Names{"Knight", "", ""}));
    EXPECT_EQ(screen.StoredInventory(), (Names{"Wizard", "Archer", "Ninja", "", "", "", "", "", ""}));
    EXPECT_TRUE(progress.PendingCollectionCards().empty());
    int knights = 0;
    screen.Engine().ForEachNode(
        [&](platform::Node& node) {
            if (auto* card = node.GetBehaviour<battle::PlayerCard>()) knights += card->CharacterData()->Name() == "Knight";
        },
        true);
    EXPECT_EQ(knights, 1);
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
    // Ten characters: nine in the collection and one in the deck.
    InventoryScreen screen(1);
    progress::SavedProgress progress(screen.Engine());
    Names full = FullCollection;
    full[8] = "Dragon Rider";
    StoreInventory(progress, full);
    progress.SetDeckCard(0, "Hero 1");
    screen.Open();
    battle::PlayerCard* hero = nullptr;
    for (auto& slot : screen.Deck()._deckSlots)
        if (slot->CurrentCard) hero = slot->CurrentCard.Get();
    ASSERT_NE(hero, nullptr);
    screen.Tap(*hero);
    LogLines log;
    screen.Mover().TryRemoveFromDeck();

    EXPECT_EQ(log.lines(), Names{"[info] Inventory full: Hero 1 stays in the deck"});
    EXPECT_EQ(screen.StoredDeck(), (Names{"Hero 1", "", ""}));
    EXPECT_EQ(screen.StoredInventory(), full);
    EXPECT_TRUE(screen.Deck().CheckCardInDeck(hero));
    EXPECT_EQ(screen.Mover()._selectedCard.Get(), hero);

    platform::Node& notice = screen.Mover()._fullInventoryText->GetNode();
    screen.game.Seconds(0.3);
    EXPECT_FLOAT_EQ(notice.LocalScale().x, 1);
    screen.game.Seconds(inventory::InventoryCardMover::FullNoticeSeconds);
    EXPECT_FLOAT_EQ(notice.LocalScale().x, 0);
}

}  // namespace
