// The game deck: the cards of the saved slots in slot order, the alive count and the loss when
// the last card dies, the per-frame layout, and a saved name the catalogue does not know.
#include "battle/GameDeck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "progress/Keys.h"
#include "support/TestEngine.h"

namespace battle {
namespace {

// Drives a saved deck through a real battle on the test engine. A test that wants cards writes
// slot names with SaveDeck before it calls Start, then reads the resulting cards, the alive count
// and the starting count. The catalogue knows just Knight and Mage, so another saved name, such as
// Ghost, has no record behind it. Hits, layout switches and stepped frames then change that one
// battle.
class GameDeckTest : public ::testing::Test {
protected:
    GameDeckTest() {
        _content.AddHero({.name = "Knight"});
        _content.AddHero({.name = "Mage"});
    }
    // The position in the list becomes the slot number in the key, so the third name is stored
    // under slot 2 whatever slot 1 yields.
    void SaveDeck(std::vector<std::string> slots) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            _engine->Store().SaveString(progress::Keys::DeckCard + std::to_string(i), slots[i]);
    }
    void Start() { _battle.Start(_engine.engine(), _content.Catalogue()); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (PlayerCard* card : _battle.DeckCards()) names.push_back(card->CharacterData()->Name());
        return names;
    }

    // Members are destroyed in reverse order, so the engine and its scene go first, while the hero
    // records and the battle helper still exist.
    battle_test::BattleContent _content;
    battle_test::Battle _battle;
    testing_support::TestEngine _engine;
};

TEST_F(GameDeckTest, SavedSlotsBecomeCardsInSlotOrderWithoutGaps) {
    SaveDeck({"Mage", "", "Knight"});
    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Mage", "Knight"}));
    EXPECT_EQ(_battle.deck->CurrentCardsCount(), 2);
    EXPECT_EQ(_battle.deck->StartCardsCount(), 2);

    // The cards settle at their resting size over 0.3 s.
    PlayerCard* first = _battle.DeckCards()[0];
    // At 60 frames a second 0.3 s is 18 frames: after 17 the card is still larger, and the 18th
    // must land exactly on 0.9.
    _engine.Frames(17);
    EXPECT_GT(first->GetNode().LocalScale().x, 0.9f);
    _engine.Frames(1);
    EXPECT_EQ(first->GetNode().LocalScale(), platform::Vec3::Uniform(0.9f));
}

TEST_F(GameDeckTest, TheLastDeathLosesTheLevelAndEachCardCountsOnce) {
    SaveDeck({"Knight", "Mage"});
    Start();
    std::vector<PlayerCard*> cards = _battle.DeckCards();
    // Reading the heard names also empties them, so the final check sees just the sounds of the
    // two deaths.
    battle_test::HeardNames(_engine.engine());

    cards[0]->TakeDamage(100);
    EXPECT_EQ(_battle.deck->CurrentCardsCount(), 1);
    cards[0]->TakeDamage(100);  // a dead card hit again is not counted again
    EXPECT_EQ(_battle.deck->CurrentCardsCount(), 1);
    EXPECT_FALSE(_battle.finish->IsActivated()) << "the level goes on";

    cards[1]->TakeDamage(100);
    EXPECT_EQ(_battle.deck->CurrentCardsCount(), 0);
    EXPECT_EQ(_battle.deck->StartCardsCount(), 2);
    EXPECT_EQ(_battle.ends->told, (std::vector<std::string>{"lose"}));
    EXPECT_EQ(battle_test::HeardNames(_engine.engine()), (std::vector<std::string>{"Lose"}));
}

// A level with no card to play could never end: at its first frame the deck opens the inventory,
// where the deck is built. A card the catalogue knows keeps the level.
TEST(GameDeck, ALevelWithNoCardToPlayOpensTheInventoryAtItsFirstFrame) {
    struct Case {
        std::vector<std::string> deck;
        const char* scene;
    };
    for (const Case& c : std::vector<Case>{{{"", "", ""}, "InventoryScene"},
                                          {{"Ghost", "", "Nobody"}, "InventoryScene"},
                                          {{"Ghost", "Knight", ""}, "GameScene"}}) {
        SCOPED_TRACE(c.deck[0] + "," + c.deck[1] + "," + c.deck[2]);
        battle_test::BattleContent content;
        content.AddHero({.name = "Knight"});
        battle_test::Battle battle;
        testing_support::TestEngine engine;
        for (std::size_t i = 0; i < c.deck.size(); ++i)
            engine->Store().SaveString(progress::Keys::DeckCard + std::to_string(i), c.deck[i]);
        engine->RegisterScene("InventoryScene", [](platform::Scene&) {});
        platform::LogCapture log;
        battle.Start(engine.engine(), content.Catalogue());
        EXPECT_EQ(battle.deck->StartCardsCount(), c.deck[1] == "Knight" ? 1 : 0);
        engine.Frames(1);
        EXPECT_EQ(engine->ActiveScene()->Name(), c.scene);
    }
}

// A bonus lasts the level it was taken in: leaving the battle scene drops the bonus damage and
// health of every deck character, so the next level (in this run of the app or the next) starts
// from the same numbers.
TEST_F(GameDeckTest, LeavingTheSceneDropsTheBonusesOfTheLevel) {
    SaveDeck({"Knight", "Mage"});
    _engine->RegisterScene("MapScene", [](platform::Scene&) {});
    Start();
    std::vector<PlayerCard*> cards = _battle.DeckCards();
    CharacterDataSO* knight = cards[0]->CharacterData();
    CharacterDataSO* mage = cards[1]->CharacterData();
    const int damage = knight->CurrentDamage(), health = knight->TotalHealth();
    cards[0]->AddBonusDamage();
    cards[0]->AddBonusDamage();
    cards[0]->AddBonusHealth();
    cards[1]->AddBonusHealth();
    EXPECT_EQ(knight->CurrentDamage(), damage + 2);
    EXPECT_EQ(knight->TotalHealth(), health + 1);
    EXPECT_EQ(mage->TotalHealth(), 11);

    // Still there while the scene lives (the win window and the next move read them).
    _engine.Frames(1);
    EXPECT_EQ(knight->CurrentDamage(), damage + 2);

    ASSERT_TRUE(_engine->LoadSceneNow("MapScene"));
    _engine.Frames(1);
    EXPECT_EQ(knight->CurrentDamage(), damage);
    EXPECT_EQ(knight->TotalHealth(), health);
    EXPECT_EQ(mage->CurrentDamage(), 3);
    EXPECT_EQ(mage->TotalHealth(), 10) << "health 10 + health step 0, without the bonus point";
}

TEST_F(GameDeckTest, UnknownNameIsSkippedWithOneErrorLine) {
    SaveDeck({"Ghost", "", "Knight"});
    // The capture has to exist before Start, because the error is logged while the deck is being
    // built.
    platform::LogCapture log;
    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Knight"}));
    EXPECT_EQ(_battle.deck->CurrentCardsCount(), 1);
    EXPECT_EQ(_battle.deck->StartCardsCount(), 1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Deck slot 0: no card named 'Ghost'"}));
}

TEST_F(GameDeckTest, LayoutPullsCardsBackOnlyWhileSwitchedOn) {
    SaveDeck({"Knight", "Mage"});
    Start();
    // One frame lets the layout place the cards, which makes this position a valid reference for
    // the return below.
    _engine.Frames(1);
    platform::Node& card = _battle.DeckCards()[0]->GetNode();
    platform::Vec3 place = card.LocalPosition();
    EXPECT_LT(place.x, _battle.DeckCards()[1]->GetNode().LocalPosition().x) << "side by side, slot order";

    _battle.deck->SwitchLayoutUpdate(false);
    card.SetLocalPosition({300, 500, 0});
    _engine.Frames(3);
    EXPECT_EQ(card.LocalPosition(), (platform::Vec3{300, 500, 0}));

    _battle.deck->SwitchLayoutUpdate(true);
    _engine.Frames(1);
    EXPECT_EQ(card.LocalPosition(), place);
}

}  // namespace

}  // namespace battle
