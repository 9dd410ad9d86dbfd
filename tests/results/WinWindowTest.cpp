// The win window: star rating, coins, the deck row with its experience, the collection popup on
// every third level and the wait for an open upgrade popup, in virtual time (60 frames a second,
// the win at frame 0).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "battle/GameDeck.h"
#include "feedback/CoinsCounter.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "platform/Template.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "results/CollectCardPopup.h"
#include "results/CollectionCard.h"
#include "results/UpgradeStatsPopup.h"
#include "results/WinDeck.h"
#include "results/WinWindow.h"
#include "support/TestEngine.h"

namespace results {

using feedback::CoinsCounter;

using namespace platform;
using results_fixture::HeardNames;
using testing_support::TestEngine;

namespace {

// The order matters: the roster is filled in this order, so an index here is also the index of the
// card's template, and it is the deck slot when the whole list is used as the deck.
const std::vector<std::string> Names{"Knight", "Archer", "Mage"};

// A battle scene after its deck has been created from the store: the deck, the coin counter, an
// upgrade popup, and the win window with its stars, deck row and collection popup.
struct WinScene {
    // The records and templates come first: they outlive the engine, whose shutdown still
    // reaches them through the cards.
    results_fixture::Roster roster;
    Template expLabel{"ExpText", [](Node& root) { root.AddBehaviour<Text>(); }};
    // The marker needs no content, because the tests look it up by name and read its position.
    Template levelUp{"LevelUp", {}};
    std::vector<std::unique_ptr<CollectionCardTemplate>> track;
    TestEngine game;

    // These stay null until Start has built the scene. The nodes and behaviours belong to the
    // engine, so the pointers must not be deleted here.
    battle::GameDeck* deck = nullptr;
    CoinsCounter* coins = nullptr;
    UpgradeStatsPopup* popup = nullptr;
    WinWindow* win = nullptr;
    WinDeck* winDeck = nullptr;
    CollectCardPopup* collect = nullptr;
    Text* reward = nullptr;
    Text* coinsText = nullptr;
    Text* totalExp = nullptr;
    Node* next = nullptr;
    std::vector<Node*> stars, places;

    // `deckNames` go to the deck slots 0, 1, 2 (empty strings leave a slot empty).
    WinScene(int totalLevel, std::vector<std::string> deckNames, int experienceStep = 1000) {
        // The default step of 1000 keeps a win's few points (2 to 20 in these tests) far from a
        // level-up. A test that wants a level-up passes a small step instead.
        for (const auto& name : Names) roster.Add(name, experienceStep);
        track.push_back(std::make_unique<CollectionCardTemplate>("Track0", roster.Prefab(2)));
        // The deck is created from the store, so the level and the slots have to be written before
        // Start. That is why the constructor stops short of the scene: a test can still add saved
        // values of its own in between.
        auto& store = game->Store();
        store.SaveInt(progress::Keys::TotalLevel, totalLevel);
        for (std::size_t slot = 0; slot < deckNames.size(); ++slot)
            store.SaveString(progress::Keys::DeckCard + std::to_string(slot), deckNames[slot]);
    }

    void Start() {
        game.StartScene("GameScene", [&](Scene& s) {
            results_fixture::AddAudio(s, {"Stars", "Click", "CollectionCardProgress"});
            Node* coinsRoot = s.CreateRoot("Coins");
            coins = coinsRoot->AddBehaviour<CoinsCounter>();

            Node* deckRoot = s.CreateRoot("GameDeck");
            deck = deckRoot->AddBehaviour<battle::GameDeck>();
            deck->_allCardsSO = roster.Catalogue();

            Node* popupRoot = s.CreateRoot("UpgradeStatsPopup");
            popupRoot->SetLocalScale(0);
            popup = popupRoot->AddBehaviour<UpgradeStatsPopup>();

            Node* winRoot = s.CreateRoot("WinWindow");
            winRoot->SetLocalScale(0);
            win = winRoot->AddBehaviour<WinWindow>();
            // Through this link the popup tells the win window that a choice is open and, after
            // the last one, that it may go on.
            popup->_winWindow = win;
            reward = winRoot->CreateChild("RewardText")->AddBehaviour<Text>();
            coinsText = winRoot->CreateChild("CoinsText")->AddBehaviour<Text>();
            next = winRoot->CreateChild("ButtonNext");
            next->SetLocalScale(0);
            // The three places differ in position or turn, and the stars start away from them at
            // scale 0. A star that stayed put, or went to another star's place, would fail the
            // comparison.
            const Vec3 rest[3] = {{-250, 120, 0}, {0, 180, 0}, {250, 120, 0}};
            const float turn[3] = {20, 0, -20};
            for (int i = 0; i < 3; ++i) {
                Node* star = winRoot->CreateChild("Star");
                star->SetLocalPosition({0, -600, 0});
                star->SetLocalScale(0);
                Node* place = winRoot->CreateChild("StarPlace");
                place->SetLocalPosition(rest[i]);
                place->SetLocalRotation({0, 0, turn[i]});
                stars.push_back(star);
                places.push_back(place);
                // Star and place are paired by index, so both lists must be filled in the same
                // order.
                win->_stars.emplace_back(star);
                win->_starsPositions.emplace_back(place);
            }
            Node* row = winRoot->CreateChild("WinDeck");
            winDeck = row->AddBehaviour<WinDeck>();
            winDeck->_allCardsSO = roster.Catalogue();
            winDeck->_horizLayoutGroup = row->AddBehaviour<HorizontalLayoutGroup>(20.0f);
            totalExp = winRoot->CreateChild("TotalExpText")->AddBehaviour<Text>();
            winDeck->_totalExpText = totalExp;
            // The templates are borrowed from this fixture, which has to stay alive as long as the
            // scene can still copy them.
            winDeck->_expTextPrefab = &expLabel;
            winDeck->_levelUpPrefab = &levelUp;

            Node* collectRoot = winRoot->CreateChild("CollectCardPopup");
            collectRoot->SetLocalScale(0);
            collect = collectRoot->AddBehaviour<CollectCardPopup>();
            collect->_collectionCardsPrefabs = {track[0].get()};
            collect->_percentageText = collectRoot->CreateChild("PercentageText")->AddBehaviour<Text>();

            win->_gameDeck = deck;
            win->_winDeck = winDeck;
            win->_collectCardPopup = collect;
            win->_rewardText = reward;
            win->_coinsText = coinsText;
            win->_buttonNext = next;
        });
        game.Frames(1);
        // Both calls empty their queues, so sounds and pulses from building the scene are not
        // counted with those of the win.
        HeardNames(game.engine());
        game->GetHaptics().TakeFelt();
    }

    // The deck's card of slot order `index`.
    battle::PlayerCard* DeckCard(std::size_t index) {
        // Children without a PlayerCard are skipped, so the index counts cards and not slots: with
        // slot 1 empty, index 1 is the card of slot 2. An index past the last card throws.
        std::vector<battle::PlayerCard*> found;
        for (auto& child : deck->GetNode().Children())
            if (auto* card = child->GetBehaviour<battle::PlayerCard>()) found.push_back(card);
        return found.at(index);
    }
    // The fixture's cards are authored with 10 health, so one blow of 1000 is enough to kill.
    void Lose(std::size_t index) { DeckCard(index)->TakeDamage(1000); }
    // Takes the current level from the store and reads the stars under that level's key. The
    // result is -1 as long as no rating has been saved.
    int StoredStars() { return game->Store().LoadInt(progress::Keys::LevelStars + std::to_string(game->Store().LoadInt(progress::Keys::TotalLevel, 0)), -1); }
    // Frames from the win (the win happens right after Start, at frame 0).
    void At(int frame) {
        // Turns an absolute frame into the number still to run: At(90) followed by At(300) runs
        // 210 more. Calls must therefore go forward in time, and frames run directly on the engine
        // would not be counted.
        game.Frames(frame - _at);
        _at = frame;
    }

private:
    int _at = 0;
};

TEST(WinWindow, StarsFollowTheCardsKeptAlive) {
    struct Case {
        int deckSize, lost, stars;
        const char* word;
    };
    // The rating is not simply the number of survivors: one card left gives three stars from a
    // deck of one, but one star from a deck of two or three.
    std::vector<Case> cases{{3, 0, 3, "EXCELLENT!"}, {2, 0, 3, "EXCELLENT!"}, {1, 0, 3, "EXCELLENT!"},
                            {3, 1, 2, "GREAT!"},     {3, 2, 1, "WIN!"},       {2, 1, 1, "WIN!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deckSize << " cards, " << c.lost << " lost");
        WinScene scene(4, std::vector<std::string>(Names.begin(), Names.begin() + c.deckSize));
        scene.Start();
        for (int i = 0; i < c.lost; ++i) scene.Lose(static_cast<std::size_t>(i));
        scene.win->StartActionOnWin();
        scene.At(90);  // the window has grown: the rating is set
        EXPECT_EQ(scene.reward->GetText(), c.word);
        EXPECT_EQ(scene.StoredStars(), c.stars);
        // Reads the raw text under a key spelled out by hand, so a mistake in how StoredStars
        // builds its key cannot hide here.
        EXPECT_EQ(scene.game->Store().LoadRaw(progress::Keys::LevelStars + "4").value_or(""), std::to_string(c.stars));
        // The third star starts at 3.1 s and its punch ends 0.9 s later, at frame 240, so by frame
        // 300 the movement is over.
        scene.At(300);
        for (int i = 0; i < 3; ++i) {
            Node* star = scene.stars[static_cast<std::size_t>(i)];
            if (i < c.stars) {
                EXPECT_FLOAT_EQ(star->LocalScale().x, 1) << "star " << i;
                EXPECT_EQ(star->LocalPosition(), scene.places[static_cast<std::size_t>(i)]->LocalPosition());
                EXPECT_NEAR(star->LocalRotation().z, scene.places[static_cast<std::size_t>(i)]->LocalRotation().z, 1e-3);
            } else {
                EXPECT_EQ(star->LocalScale().x, 0) << "star " << i << " stays hidden";
            }
        }
        EXPECT_EQ(scene.game->GetHaptics().TakeFelt().size(), static_cast<std::size_t>(c.stars)) << "one pulse per star";
    }
}

TEST(WinWindow, StarsLightUpInTurnWithTheirSound) {
    WinScene scene(0, Names);
    scene.Start();
    scene.win->StartActionOnWin();
    // Level 0 opens no collection popup, whose sound would otherwise be heard at once and break
    // this check for silence.
    scene.At(149);
    EXPECT_TRUE(HeardNames(scene.game.engine()).empty());
    EXPECT_EQ(scene.stars[0]->LocalScale().x, 0);
    scene.At(150);  // 2.5 s
    EXPECT_EQ(HeardNames(scene.game.engine()), std::vector<std::string>{"Stars"});
    // The sound comes on the frame when the star is due, but its scale first leaves zero one frame
    // later. Hence the pairs 150/151, 168/169 and 186/187, with the stars 0.3 s or 18 frames
    // apart.
    scene.At(151);
    EXPECT_GT(scene.stars[0]->LocalScale().x, 0);
    EXPECT_EQ(scene.stars[1]->LocalScale().x, 0);
    scene.At(168);  // 2.8 s
    EXPECT_EQ(scene.stars[1]->LocalScale().x, 0);
    scene.At(169);
    EXPECT_GT(scene.stars[1]->LocalScale().x, 0);
    scene.At(186);  // 3.1 s
    EXPECT_EQ(scene.stars[2]->LocalScale().x, 0);
    scene.At(187);
    EXPECT_GT(scene.stars[2]->LocalScale().x, 0);
    // The first star's punch ends 2.5 + 0.6 + 0.3 s after the win, with a little vibration.
    scene.At(203);
    EXPECT_TRUE(scene.game->GetHaptics().TakeFelt().empty());
    // 2.5 + 0.6 + 0.3 = 3.4 s, which is frame 204. The check one frame earlier pins the pulse to
    // the end of the punch.
    scene.At(204);
    auto felt = scene.game->GetHaptics().TakeFelt();
    ASSERT_EQ(felt.size(), 1u);
    EXPECT_FLOAT_EQ(felt[0].duration, 0.1f);
}

TEST(WinWindow, AReplayWithFewerStarsLowersTheStoredRating) {
    WinScene scene(6, Names);
    // Three stars are saved before the scene starts. Two of three cards are then lost, and the new
    // rating of 1 must replace the better one.
    scene.game->Store().SaveInt(progress::Keys::LevelStars + "6", 3);
    scene.Start();
    scene.Lose(0);
    scene.Lose(2);
    scene.win->StartActionOnWin();
    scene.At(90);
    EXPECT_EQ(scene.game->Store().LoadInt(progress::Keys::LevelStars + "6", -1), 1);
    EXPECT_EQ(scene.game->Store().LoadInt(progress::Keys::LevelStars + "5", -1), -1) << "other levels untouched";
}

TEST(WinWindow, EveryCardEarnsTwiceTheShownLevel) {
    struct Case {
        int totalLevel, experience;
    };
    // The shown level is the stored one plus one: 4 is shown as level 5 and earns 2 x 5 = 10.
    for (Case c : std::vector<Case>{{0, 2}, {4, 10}, {9, 20}}) {
        SCOPED_TRACE(c.totalLevel);
        WinScene scene(c.totalLevel, Names);
        scene.Start();
        scene.Lose(1);  // a card lost in the level earns the full experience too
        scene.win->StartActionOnWin();
        scene.At(90);
        EXPECT_EQ(scene.totalExp->GetText(), "x" + std::to_string(c.experience));
        EXPECT_EQ(scene.winDeck->Experience(), c.experience);
        // With three cards the stats come at 1.5 + 0.3 x 4 = 2.7 s, frame 162, and 0.8 s more are
        // 48 frames.
        scene.At(162 + 48);  // the stats at 2.7 s; the cards add the experience 0.8 s later
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(scene.DeckCard(i)->CharacterData()->Experience(), c.experience) << Names[i];
    }
}

TEST(WinWindow, DeckRowGrowsTheSavedCardsOneAfterAnother) {
    WinScene scene(0, {"Knight", "", "Mage"});
    scene.Start();
    scene.win->StartActionOnWin();
    scene.At(90);
    // An ASSERT, because the lines below index the second card and must not run if the row is
    // shorter.
    ASSERT_EQ(scene.winDeck->Cards().size(), 2u) << "the empty slot adds nothing";
    Node& first = scene.winDeck->Cards()[0]->GetNode();
    Node& second = scene.winDeck->Cards()[1]->GetNode();
    EXPECT_EQ(first.Parent(), &scene.winDeck->GetNode());
    EXPECT_EQ(first.LocalScale().x, 0);
    scene.At(109);  // 1.8 s: the first grows
    EXPECT_GT(first.LocalScale().x, 0);
    EXPECT_EQ(second.LocalScale().x, 0);
    scene.At(127);  // 2.1 s: the second grows
    EXPECT_GT(second.LocalScale().x, 0);
    scene.At(143);  // stats 0.3 s after the last card began to grow: not yet
    EXPECT_EQ(first.FindChild("ExpText"), nullptr);
    scene.At(144);  // 2.4 s
    EXPECT_NE(first.FindChild("ExpText"), nullptr);
    EXPECT_NE(second.FindChild("ExpText"), nullptr);
    scene.At(200);
    // Cards in the row come to rest at 0.8 of their size, not at full scale.
    EXPECT_FLOAT_EQ(first.LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(second.LocalScale().x, 0.8f);
    EXPECT_LT(first.LocalPosition().x, second.LocalPosition().x) << "lined up by the row";
}

TEST(WinWindow, ADeckCardOneWinFromItsLevelGetsTheMarkerAndItsProgressBeforeTheWin) {
    WinScene scene(0, {"Knight", "Archer"}, 10);
    // With a step of 10 the first level needs 10 points. Knight has 9 and the win at level 0
    // brings 2, so 11 points make level 2 with 1 left over, while Archer goes from 0 to 2 and
    // stays where it is.
    scene.game->Store().SaveInt(progress::Keys::CharacterExperience + "Knight", 9);
    scene.Start();
    scene.win->StartActionOnWin();
    scene.At(144);  // stats at 1.5 + 0.3 x 3 s for two cards
    Node& knight = scene.winDeck->Cards()[0]->GetNode();
    Node& archer = scene.winDeck->Cards()[1]->GetNode();
    Node* marker = knight.FindChild("LevelUp");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->LocalPosition(), (Vec3{100, 150, 0}));
    EXPECT_EQ(archer.FindChild("LevelUp"), nullptr);
    Node* knightLabel = knight.FindChild("ExpText");
    ASSERT_NE(knightLabel, nullptr);
    EXPECT_EQ(knightLabel->LocalPosition(), (Vec3{0, -250, 0}));
    // The label still reads 9/10 because the experience is added 0.8 s later. The marker, already
    // in place, is decided ahead of that.
    EXPECT_EQ(knightLabel->GetBehaviour<Text>()->GetText(), "9/10");
    EXPECT_EQ(archer.FindChild("ExpText")->GetBehaviour<Text>()->GetText(), "0/10");

    scene.At(144 + 48);  // the persisted path: recorded for the next battle, not shown
    battle::CharacterDataSO& knightData = *scene.winDeck->Cards()[0]->CharacterData();
    EXPECT_EQ(knightData.Level(), 2);
    EXPECT_EQ(knightData.Experience(), 1);
    // This flag lives in the preferences, not in the save store. Archer's check accepts a missing
    // entry as well as a stored 0.
    EXPECT_EQ(scene.game->Prefs().GetInt(progress::Keys::CharacterNeedLevelUP + "Knight", 0), 1);
    EXPECT_EQ(scene.game->Prefs().GetInt(progress::Keys::CharacterNeedLevelUP + "Archer", 0), 0);
    EXPECT_EQ(scene.popup->CurrentCardNumber(), -1) << "no upgrade window in the win window";
}

TEST(WinWindow, EveryThirdLevelOpensTheCollectionPopupAndDelaysNext) {
    struct Case {
        int totalLevel;
        bool collection;
    };
    std::vector<Case> cases{{2, true}, {5, true}, {8, true}, {0, false}, {1, false}, {3, false}, {9, false}};
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << "level shown as " << c.totalLevel + 1);
        WinScene scene(c.totalLevel, Names);
        scene.Start();
        scene.win->StartActionOnWin();
        // No frame has run since the win, so the collection sound must be played within the call
        // itself.
        EXPECT_EQ(HeardNames(scene.game.engine()).size(), c.collection ? 1u : 0u);
        // The button starts to grow at 2 s, or at 4 s when the collection popup comes first. It is
        // still at zero on that frame and larger one frame later.
        int nextFrame = c.collection ? 240 : 120;
        scene.At(nextFrame);
        EXPECT_EQ(scene.next->LocalScale().x, 0);
        scene.At(nextFrame + 1);
        EXPECT_GT(scene.next->LocalScale().x, 0);
        scene.At(240);
        // The popup starts at frame 210 and is at full size by 240, the moment the button begins
        // to grow after it.
        EXPECT_EQ(scene.collect->GetNode().LocalScale().x, c.collection ? 1.0f : 0.0f);
    }
}

TEST(WinWindow, CollectionPopupGrowsFromThreeAndAHalfSeconds) {
    WinScene scene(2, Names);
    scene.Start();
    scene.win->StartActionOnWin();
    // 3.5 s are 210 frames. The popup still has no size on that frame and shows its first growth
    // on the next.
    scene.At(210);
    EXPECT_EQ(scene.collect->GetNode().LocalScale().x, 0);
    scene.At(211);
    EXPECT_GT(scene.collect->GetNode().LocalScale().x, 0);
}

TEST(WinWindow, AWinWhileAnUpgradeIsOpenWaitsForTheLastChoice) {
    WinScene scene(0, Names);
    scene.Start();
    // Captured from here on, so the comparison below covers the full log of the queueing and the
    // win: one line and nothing else.
    LogCapture log;
    scene.popup->AddToSequence(scene.DeckCard(0));
    scene.popup->AddToSequence(scene.DeckCard(1));
    scene.win->StartActionOnWin();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"WIN False    Popup True"});
    // A win without an open choice would have shown its window by frame 90. At 300 the deck row
    // and the rating are untouched as well, so the whole sequence is held back, not just its
    // display.
    scene.At(300);
    EXPECT_EQ(scene.win->GetNode().LocalScale().x, 0);
    EXPECT_TRUE(scene.winDeck->Cards().empty());
    EXPECT_EQ(scene.StoredStars(), -1);

    scene.popup->UpgradeArmor();
    // A hundred frames after the first choice are more than the 90 the window needs, so a release
    // after the wrong choice would be seen here.
    scene.At(400);
    EXPECT_EQ(scene.win->GetNode().LocalScale().x, 0) << "one card still waits";
    scene.popup->UpgradeDamage();
    // The second choice was made at frame 400, and the usual delay of 1 s ends at 460 with the
    // window still at zero. Growing takes another 0.5 s.
    scene.At(460);
    EXPECT_EQ(scene.win->GetNode().LocalScale().x, 0);
    scene.At(490);  // 1.5 s after the last choice
    EXPECT_FLOAT_EQ(scene.win->GetNode().LocalScale().x, 1);
    EXPECT_EQ(scene.StoredStars(), 3);
    EXPECT_EQ(scene.winDeck->Cards().size(), 3u);
}

TEST(WinWindow, ShowsTheLevelsCoinsAndTakesThem) {
    WinScene scene(0, Names);
    scene.Start();
    scene.coins->AddCoins(12, {0, 0, 0});
    scene.At(150);
    scene.win->StartActionOnWin();
    // Read without running a frame: the label is set and the level's reward is taken during the
    // call. The reward drops to 0 while the counter's own total stands at 22.
    EXPECT_EQ(scene.coinsText->GetText(), "x12");
    EXPECT_EQ(scene.coins->GetCurrentLevelReward(), 0);
    EXPECT_EQ(scene.coins->CurrentCount(), 22);
}

TEST(WinWindow, ASavedNameTheCatalogueLacksIsLeftOut) {
    WinScene scene(0, {"Knight", "Ghost", "Mage"});
    scene.Start();
    // The capture starts after the scene is built, so the single expected error comes from filling
    // the win window's row. The cards in the slots before and after the unknown name are still
    // added.
    LogCapture log;
    scene.win->StartActionOnWin();
    scene.At(90);
    EXPECT_EQ(scene.winDeck->Cards().size(), 2u);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Deck slot 1: no card named 'Ghost'"});
}

}  // namespace

}  // namespace results
