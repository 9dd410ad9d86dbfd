// The upgrade popup: one choice window at a time above the cards that levelled up, the choice
// persisted through the card, and the win window released after the last choice.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/SaveStore.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "results/UpgradeStatsPopup.h"
#include "results/WinWindow.h"
#include "support/TestEngine.h"
#include "ResultsFixture.h"

namespace results {

using namespace platform;
using results_fixture::HeardNames;
using testing_support::TestEngine;

namespace {

struct PopupScene {
    results_fixture::Roster roster;  // before the engine: it outlives the cards that point at it
    TestEngine game;
    UpgradeStatsPopup* popup = nullptr;
    Node* window = nullptr;
    std::vector<Node*> buttons;
    Text* reward = nullptr;
    WinWindow* winWindow = nullptr;
    Text* winCoins = nullptr;
    std::vector<battle::PlayerCard*> cards;

    PopupScene() {
        roster.Add("Knight");
        roster.Add("Archer");
        game.StartScene("GameScene", [&](Scene& s) {
            results_fixture::AddAudio(s, {"Click"});
            Node* root = s.CreateRoot("UpgradeStatsPopup");
            root->SetLocalScale(0);
            popup = root->AddBehaviour<UpgradeStatsPopup>();
            // Placed by world position while the popup's node is still at zero scale: a root of its own.
            window = s.CreateRoot("UpgradeWindow");
            window->SetLocalScale(0);
            for (const char* name : {"ArmorButton", "DamageButton"}) {
                Node* button = window->CreateChild(name);
                button->SetLocalScale(0);
                buttons.push_back(button);
                popup->_buttons.emplace_back(button);
            }
            Node* rewardNode = root->CreateChild("RewardText");
            rewardNode->SetLocalScale(0);
            reward = rewardNode->AddBehaviour<Text>();
            popup->_windowTransform = window;
            popup->_rewardText = reward;

            Node* winRoot = s.CreateRoot("WinWindow");
            winRoot->SetLocalScale(0);
            winWindow = winRoot->AddBehaviour<WinWindow>();
            winCoins = winRoot->CreateChild("CoinsText")->AddBehaviour<Text>("unset");
            winWindow->_coinsText = winCoins;
            popup->_winWindow = winWindow;
            s.CreateRoot("Deck");
        });
        Node* deck = game->ActiveScene()->FindRoot("Deck");
        for (std::size_t i = 0; i < 2; ++i) {
            Node* copy = game->Instantiate(*roster.Prefab(i), deck);
            copy->SetLocalPosition({-300.0f + 600.0f * static_cast<float>(i), -700, 0});
            cards.push_back(copy->GetBehaviour<battle::PlayerCard>());
        }
        game.Frames(1);
    }

    Vec3 WindowAt() const { return window->WorldPosition(); }
    int StoredArmor(battle::PlayerCard* card) {
        return game->Store().LoadInt(progress::Keys::CharacterArmor + card->CharacterData()->Name(), -1);
    }
    int StoredDamage(battle::PlayerCard* card) {
        return game->Store().LoadInt(progress::Keys::CharacterDamage + card->CharacterData()->Name(), -1);
    }
};

TEST(UpgradeStatsPopup, OneCardGetsAWindowAboveItAndItsChoiceIsPersisted) {
    PopupScene scene;
    EXPECT_EQ(UpgradeStatsPopup::Instance(), scene.popup);
    battle::PlayerCard* knight = scene.cards[0];
    scene.popup->AddToSequence(knight);
    EXPECT_TRUE(scene.winWindow->IsPopupOpened());
    EXPECT_EQ(scene.popup->CurrentCardNumber(), 0);
    EXPECT_EQ(scene.popup->CurrentCard(), knight);
    EXPECT_NEAR(scene.WindowAt().x, -300, 1e-3);
    EXPECT_NEAR(scene.WindowAt().y, -500, 1e-3);

    scene.game.Frames(30);  // buttons grown at 0.5 s
    for (Node* button : scene.buttons) EXPECT_FLOAT_EQ(button->LocalScale().x, 1);
    EXPECT_LT(scene.window->LocalScale().x, 1);
    scene.game.Frames(6);  // popup and window grown at 0.6 s
    EXPECT_FLOAT_EQ(scene.popup->GetNode().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(scene.window->LocalScale().x, 1);
    HeardNames(scene.game.engine());

    scene.popup->UpgradeArmor();
    EXPECT_EQ(knight->CharacterData()->CurrentArmor(), 3);
    EXPECT_EQ(scene.StoredArmor(knight), 3);
    EXPECT_EQ(scene.StoredDamage(knight), 3) << "damage unchanged";
    EXPECT_EQ(scene.reward->GetText(), "+1 Armor");
    EXPECT_EQ(HeardNames(scene.game.engine()), std::vector<std::string>{"Click"});
    EXPECT_EQ(scene.popup->CurrentCardNumber(), -1);
    EXPECT_FALSE(scene.winWindow->IsPopupOpened());

    scene.game.Frames(18);  // 0.3 s: the reward label is up
    EXPECT_FLOAT_EQ(scene.reward->GetNode().LocalScale().x, 1);
    for (Node* button : scene.buttons) EXPECT_EQ(button->LocalScale().x, 0);
    scene.game.Frames(47);  // 1.0833 s
    EXPECT_GT(scene.popup->GetNode().LocalScale().x, 0);
    scene.game.Frames(1);  // closed 1.1 s after the choice
    EXPECT_EQ(scene.popup->GetNode().LocalScale().x, 0);
    EXPECT_EQ(scene.window->LocalScale().x, 0);
    EXPECT_EQ(scene.reward->GetNode().LocalScale().x, 0);
}

TEST(UpgradeStatsPopup, ChoosingDamageRaisesDamageOnly) {
    PopupScene scene;
    battle::PlayerCard* archer = scene.cards[1];
    scene.popup->AddToSequence(archer);
    scene.popup->UpgradeDamage();
    EXPECT_EQ(archer->CharacterData()->CurrentDamage(), 4);
    EXPECT_EQ(scene.StoredDamage(archer), 4);
    EXPECT_EQ(scene.StoredArmor(archer), 2);
    EXPECT_EQ(scene.reward->GetText(), "+1 Damage");
}

TEST(UpgradeStatsPopup, ASecondCardWaitsAndEachCardIsUpgradedOnce) {
    PopupScene scene;
    battle::PlayerCard* knight = scene.cards[0];
    battle::PlayerCard* archer = scene.cards[1];
    scene.popup->AddToSequence(knight);
    scene.game.Frames(20);
    scene.popup->AddToSequence(archer);
    EXPECT_EQ(scene.popup->CurrentCardNumber(), 1);
    EXPECT_EQ(scene.popup->CurrentCard(), knight) << "the window stays with the first card";
    EXPECT_NEAR(scene.WindowAt().x, -300, 1e-3);
    scene.game.Frames(40);

    scene.popup->UpgradeArmor();
    EXPECT_EQ(scene.StoredArmor(knight), 3);
    EXPECT_EQ(scene.popup->CurrentCard(), archer);
    EXPECT_EQ(scene.popup->CurrentCardNumber(), 0);
    EXPECT_NEAR(scene.WindowAt().x, 300, 1e-3);
    EXPECT_NEAR(scene.WindowAt().y, -500, 1e-3);
    EXPECT_TRUE(scene.winWindow->IsPopupOpened()) << "still open for the second card";
    scene.game.Frames(6);
    EXPECT_EQ(scene.reward->GetNode().LocalScale().x, 0) << "the label hides again for the next choice";

    scene.popup->UpgradeDamage();
    EXPECT_EQ(scene.StoredDamage(archer), 4);
    EXPECT_EQ(scene.StoredArmor(archer), 2);
    EXPECT_EQ(scene.StoredArmor(knight), 3);
    EXPECT_EQ(scene.StoredDamage(knight), 3) << "the first card got exactly one point";
    EXPECT_EQ(scene.popup->CurrentCardNumber(), -1);
    EXPECT_FALSE(scene.winWindow->IsPopupOpened());

    scene.popup->UpgradeArmor();  // no window: nothing happens
    EXPECT_EQ(scene.StoredArmor(archer), 2);
    EXPECT_EQ(scene.StoredArmor(knight), 3);
}

TEST(UpgradeStatsPopup, AWinDuringTheChoiceOpensTheWindowAfterIt) {
    PopupScene scene;
    LogCapture log;
    scene.popup->UsePopup();  // the levelling gain of the final fight
    scene.winWindow->StartActionOnWin();
    EXPECT_TRUE(log.Contains("WIN False    Popup True"));
    scene.game.Frames(48);  // 0.8 s later the card queues
    scene.popup->AddToSequence(scene.cards[0]);
    scene.game.Frames(180);
    EXPECT_EQ(scene.winWindow->GetNode().LocalScale().x, 0) << "waits for the choice";
    EXPECT_EQ(scene.winCoins->GetText(), "unset");

    scene.popup->UpgradeDamage();
    EXPECT_EQ(scene.winCoins->GetText(), "x0");
    scene.game.Frames(60);  // the window's usual 1 s delay
    EXPECT_EQ(scene.winWindow->GetNode().LocalScale().x, 0);
    scene.game.Frames(30);
    EXPECT_FLOAT_EQ(scene.winWindow->GetNode().LocalScale().x, 1);
}

}  // namespace

// A card that levels up while the popup is still closing after the last choice gets its window:
// the close must not shrink it away (the win window would wait for that choice for ever).
TEST(UpgradeStatsPopup, ACardQueuedWhileThePopupClosesStillGetsItsWindow) {
    PopupScene scene;
    scene.popup->AddToSequence(scene.cards[0]);
    scene.game.Frames(40);
    scene.popup->UpgradeArmor();
    scene.game.Frames(18);  // 0.3 s into the close, whose shrink starts at 0.9 s
    scene.popup->AddToSequence(scene.cards[1]);
    scene.game.Frames(120);
    EXPECT_EQ(scene.popup->CurrentCard(), scene.cards[1]);
    EXPECT_EQ(scene.popup->GetNode().LocalScale(), Vec3::One());
    EXPECT_EQ(scene.window->LocalScale(), Vec3::One());
    for (Node* button : scene.buttons) EXPECT_EQ(button->LocalScale(), Vec3::One());
    EXPECT_TRUE(scene.winWindow->IsPopupOpened());
}

// Before any card asks for a choice the popup has no card and no window to release.
TEST(UpgradeStatsPopupState, RunTimeStateStartsAsTheGameSays) {
    platform::Members members;
    UpgradeStatsPopup popup;
    popup.DescribeMembers(members);
    EXPECT_EQ(*members.Find("_currentCardNumber"), -1);
    EXPECT_EQ(*members.Find("_cardsSequence"), platform::MemberJson::array());
    EXPECT_EQ(*members.Find("_winWindow"), nullptr);
}

}  // namespace results
