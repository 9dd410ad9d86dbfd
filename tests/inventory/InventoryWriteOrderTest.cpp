// A game stopped between any two writes of a move keeps every card saved somewhere. Each move is
// made for real on the inventory screen while the store reports its writes in order; then the
// stored state after each single write (the state a stopped game would find at its next start)
// is rebuilt and the places holding each card are counted, and the inventory is opened again on
// it: every card shows once and is stored once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/inventory/InventoryTestSupport.h"

namespace {

using inventory_test::InventoryScreen;

// The stored identifiers where a card can be: the deck, the inventory and the cards the collection
// track keeps for a full inventory.
std::vector<std::string> CardPlaces() {
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) ids.push_back("deckCard_" + std::to_string(i));
    for (int i = 0; i < 9; ++i) ids.push_back("inventoryCard_" + std::to_string(i));
    ids.push_back("CollectionPendingCards_");
    return ids;
}

using StoredState = std::map<std::string, std::string>;  // identifier -> JSON text

struct Write {
    std::string id, json;
};

StoredState Snapshot(platform::SaveStore& store) {
    StoredState state;
    for (const std::string& id : CardPlaces())
        if (auto raw = store.LoadRaw(id)) state[id] = *raw;
    return state;
}

// How many of the places hold the character's name.
int PlacesHolding(const StoredState& state, const std::string& name) {
    int count = 0;
    for (const auto& [id, json] : state) {
        auto value = nlohmann::json::parse(json, nullptr, false);
        if (!value.is_string()) continue;
        const std::string text = value.get<std::string>();
        if (id == "CollectionPendingCards_") {
            auto list = nlohmann::json::parse(text, nullptr, false);
            if (list.is_array())
                for (const auto& entry : list) count += entry == name ? 1 : 0;
        } else {
            count += text == name ? 1 : 0;
        }
    }
    return count;
}

struct MoveCase {
    std::string name;
    std::map<std::string, std::string> stored;  // identifier -> JSON text, before the scene opens
    std::vector<std::string> cards;              // the characters that must never be lost
    // The move, on the open screen; empty when opening the screen is the move.
    std::function<void(InventoryScreen&)> move;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class InventoryWriteOrderTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(InventoryWriteOrderTest, EveryCardStaysSavedAfterEachWrite) {
    const MoveCase& c = GetParam();
    InventoryScreen screen;
    for (const auto& [id, json] : c.stored) ASSERT_TRUE(screen.Store().SaveRaw(id, json));

    std::vector<Write> writes;
    auto record = [&writes](std::string_view id, std::string_view json) {
        writes.push_back({std::string(id), std::string(json)});
    };
    StoredState state = Snapshot(screen.Store());
    if (!c.move) screen.Store().SetWriteObserver(record);
    screen.Open();
    if (c.move) {
        state = Snapshot(screen.Store());
        screen.Store().SetWriteObserver(record);
        c.move(screen);
    }
    screen.Store().SetWriteObserver({});
    ASSERT_FALSE(writes.empty()) << "the move wrote nothing";

    for (std::size_t k = 0; k <= writes.size(); ++k) {
        if (k > 0) state[writes[k - 1].id] = writes[k - 1].json;
        for (const std::string& card : c.cards)
            EXPECT_GE(PlacesHolding(state, card), 1) << card << " is lost if the game stops after write " << k
                                                     << " of " << writes.size();
        // The game started again on what a stop left: every card shows once and is stored once.
        InventoryScreen restarted;
        for (const auto& [id, json] : c.stored) ASSERT_TRUE(restarted.Store().SaveRaw(id, json));
        for (const std::string& id : CardPlaces()) restarted.Store().SaveRaw(id, "\"\"");
        for (const auto& [id, json] : state) ASSERT_TRUE(restarted.Store().SaveRaw(id, json));
        restarted.Open();
        const StoredState after = Snapshot(restarted.Store());
        for (const std::string& card : c.cards) {
            EXPECT_EQ(PlacesHolding(after, card), 1) << card << ", restarted after write " << k;
            EXPECT_EQ(restarted.CardsShowing(card), 1) << card << ", restarted after write " << k;
        }
    }
    // Once the move is complete every card is in exactly one place.
    for (const std::string& card : c.cards) EXPECT_EQ(PlacesHolding(state, card), 1) << card;
}

// A card of the screen, then a deck slot or the remove button.
void Select(InventoryScreen& screen, const std::string& name) { screen.Tap(*screen.Card(name)); }

INSTANTIATE_TEST_SUITE_P(
    Moves, InventoryWriteOrderTest,
    ::testing::Values(
        MoveCase{"CollectionCardIntoTheDeck",
                 {{"firstInventoryOpen_", "true"}, {"inventoryCard_0", "\"Knight\""}, {"inventoryCard_1", "\"Archer\""}},
                 {"Knight", "Archer"},
                 [](InventoryScreen& s) {
                     Select(s, "Knight");
                     s.Tap(s.DeckSlot(0));
                     ASSERT_EQ(s.StoredDeck()[0], "Knight");
                 }},
        MoveCase{"DeckCardToAnotherDeckSlot",
                 {{"firstInventoryOpen_", "true"},
                  {"inventorySlotLock_100", "true"},
                  {"deckCard_0", "\"Knight\""},
                  {"inventoryCard_0", "\"Archer\""}},
                 {"Knight", "Archer"},
                 [](InventoryScreen& s) {
                     Select(s, "Knight");
                     s.Tap(s.DeckSlot(2));
                     ASSERT_EQ(s.StoredDeck(), (std::vector<std::string>{"", "", "Knight"}));
                 }},
        MoveCase{"DeckCardBackToTheCollection",
                 {{"firstInventoryOpen_", "true"}, {"deckCard_0", "\"Knight\""}, {"inventoryCard_0", "\"Archer\""}},
                 {"Knight", "Archer"},
                 [](InventoryScreen& s) {
                     Select(s, "Knight");
                     s.Mover().TryRemoveFromDeck();
                     ASSERT_EQ(s.StoredInventory()[1], "Knight");
                 }},
        MoveCase{"KeptCollectionCardsJoinTheInventory",
                 {{"firstInventoryOpen_", "true"},
                  {"inventoryCard_0", "\"Knight\""},
                  {"inventoryCard_1", "\"Archer\""},
                  {"CollectionPendingCards_", "\"[\\\"Ninja\\\",\\\"Wizard\\\"]\""}},
                 {"Knight", "Archer", "Ninja", "Wizard"},
                 {}}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return param.param.name; });

// The very first opening: until the starters are stored, the first-opening flag stays unset, so
// a game stopped in between gives them again at the next opening.
TEST(InventoryFirstOpeningTest, TheFlagIsSetOnlyOnceTheStartersAreStored) {
    InventoryScreen screen;
    std::vector<Write> writes;
    screen.Store().SetWriteObserver(
        [&writes](std::string_view id, std::string_view json) { writes.push_back({std::string(id), std::string(json)}); });
    screen.Open();
    screen.Store().SetWriteObserver({});

    StoredState state;
    bool flagSeen = false;
    for (const Write& write : writes) {
        state[write.id] = write.json;
        if (write.id == "firstInventoryOpen_" && write.json == "true") {
            flagSeen = true;
            EXPECT_EQ(PlacesHolding(state, "Knight"), 1);
            EXPECT_EQ(PlacesHolding(state, "Archer"), 1);
            EXPECT_EQ(state.size(), 10u) << "all nine inventory entries are stored before the flag";
        }
    }
    EXPECT_TRUE(flagSeen);
    EXPECT_EQ(screen.StoredInventory(),
              (std::vector<std::string>{"Knight", "Archer", "", "", "", "", "", "", ""}));
}

}  // namespace
