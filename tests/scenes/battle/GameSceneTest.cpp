// The battle scene as the content builds it: the windows start hidden, taps on cards reach the
// mover through the real hit test, a reload does not double the objects that survive scene
// changes, the sound is there from start-up in every scene, and the build list holds the game's
// five positions. That every reference the scene sets is wired is checked for every scene in
// tests/app/MemberDeclarationsTest.cpp.
#include "scenes/battle/GameSceneBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/Card.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardMover.h"
#include "platform/AudioOutput.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Network.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "results/CollectCardPopup.h"
#include "scenes/GameSceneList.h"
#include "shell/AudioManager.h"
#include "shell/SceneNames.h"
#include "sound/SoundLibrary.h"
#include "support/TestEngine.h"

using battle::PlayerCardMover;

namespace {

using platform::Behaviour;
using platform::Node;

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() { scenes::RegisterGameScenes(engine.engine()); }

    // A level is played with a card in the deck (with none it opens the inventory): the Knight,
    // unless the test saved a deck of its own.
    void LoadBattle() {
        progress::SavedProgress progress(engine.engine());
        if (progress.DeckIsEmpty()) progress.SetDeckCard(0, "Knight");
        ASSERT_TRUE(engine->LoadSceneNow(shell::scene_names::Game));
        engine.Frames(2);  // the level is laid out before the first frame's updates
    }

    platform::Vec2 ScreenPoint(const Node& node) {
        platform::Vec3 p = engine->MainCamera().WorldToScreenPoint(node.WorldPosition());
        return {p.x, p.y};
    }

    testing_support::TestEngine engine;
};

TEST_F(GameSceneTest, FinishableObjectsAreTheWinWindowTheExpCounterAndTheLoseWindow) {
    LoadBattle();
    platform::Members members;
    engine.AllBehaviours("FinishAction").front()->DescribeMembers(members);
    EXPECT_EQ(*members.Find("_finishableObjects"),
              platform::MemberJson::parse(R"(["GameScene/WinWindow","GameScene/ExpCounter","GameScene/LoseWindow"])"));
}

// The collection popup's button word is the one on the button itself, and it starts neutral: the
// popup turns it to "Claim" only for a showing that grants the card.
TEST_F(GameSceneTest, TheCollectionButtonsWordIsWiredAndStartsNeutral) {
    LoadBattle();
    auto* popup = static_cast<results::CollectCardPopup*>(engine.AllBehaviours("CollectCardPopup").front());
    const platform::Text* caption = popup->_buttonClaimCaption.Get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetNode().Path(), "GameScene/CollectCardPopup/ClaimButton/Caption");
    EXPECT_EQ(caption->GetText(), "Continue");
}

TEST_F(GameSceneTest, WindowsStartHiddenAndOnlyTheStartWindowShows) {
    LoadBattle();
    const std::map<std::string, float> scales = {
        {"GameScene/StartWindow", 1},
        {"GameScene/LoseWindow", 0},
        {"GameScene/WinWindow", 0},
        {"GameScene/WinWindow/NextButton", 0},
        {"GameScene/WinWindow/Star", 0},
        {"GameScene/WinWindow/Star[2]", 0},
        {"GameScene/UpgradePopup", 0},
        {"GameScene/UpgradeWindow", 0},
        {"GameScene/UpgradeWindow/ArmorButton", 0},
        {"GameScene/UpgradeWindow/RewardText", 0},
        {"GameScene/CollectCardPopup", 0},
        {"GameScene/CollectCardPopup/ClaimButton", 0},
        {"GameScene/CollectCardPopup/Light", 0},
        {"GameScene/DamageShower/HpDamage", 0},
        {"GameScene/Captions/CaptionText", 0},
    };
    for (const auto& [path, scale] : scales) {
        Node* node = engine.NodeAt(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->LocalScale(), platform::Vec3::Uniform(scale)) << path;
    }
}

TEST_F(GameSceneTest, TapsOnCardsReachTheMoverOnceTheStartWindowIsGone) {
    progress::SavedProgress progress(engine.engine());
    progress.SetDeckCard(0, "Knight");
    progress.SetDeckCard(2, "Archer");
    LoadBattle();
    std::vector<Behaviour*> cards = engine.AllBehaviours("Card");
    std::vector<Behaviour*> deck = engine.AllBehaviours("PlayerCard");
    ASSERT_EQ(cards.size(), 9u);
    ASSERT_EQ(deck.size(), 2u);
    Node* field = engine.NodeAt("GameScene/Field");
    ASSERT_NE(field, nullptr);

    // While the start window shows, it takes every tap.
    Node* startWindow = engine.NodeAt("GameScene/StartWindow");
    Node* hit = engine->HitTest(ScreenPoint(cards.front()->GetNode()));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == startWindow || hit->IsDescendantOf(startWindow)) << hit->Path();
    engine->DeliverTap(*hit);
    engine.Seconds(0.5);

    for (std::vector<Behaviour*>* list : {&cards, &deck}) {
        for (Behaviour* card : *list) {
            Node& node = card->GetNode();
            EXPECT_EQ(engine->HitTest(ScreenPoint(node)), &node) << node.Path();
            const Node* handler = &node;
            while (handler && !std::any_of(handler->Behaviours().begin(), handler->Behaviours().end(),
                                           [](auto& b) { return b->HandlesTaps(); }))
                handler = handler->Parent();
            EXPECT_EQ(handler, field) << node.Path() << " hands its taps elsewhere";
        }
    }
    // A real tap on a deck card selects it.
    engine->DeliverTap(*engine->HitTest(ScreenPoint(deck.back()->GetNode())));
    auto* mover = field->GetBehaviour<PlayerCardMover>();
    EXPECT_EQ(mover->SelectedCard(), deck.back());
}

// The rectangle of `node` in world units, from its corners.
struct WorldBox {
    float left, right, bottom, top;
};
WorldBox BoxOf(const Node& node) {
    const platform::Affine2D m = node.WorldMatrix();
    const platform::Vec2 half{node.Size().x / 2, node.Size().y / 2};
    WorldBox box{1e9f, -1e9f, 1e9f, -1e9f};
    for (float x : {-half.x, half.x})
        for (float y : {-half.y, half.y}) {
            const platform::Vec3 p = m.Apply({x, y, 0});
            box = {std::min(box.left, p.x), std::max(box.right, p.x), std::min(box.bottom, p.y), std::max(box.top, p.y)};
        }
    return box;
}

// An experience gain pulses the card's bar (1.5 times its size); the bar's track goes with it, and
// at its largest both still lie inside the card.
TEST_F(GameSceneTest, TheExperienceBarPulsesWithItsTrackInsideItsCard) {
    LoadBattle();
    engine.Seconds(1);
    auto* card = static_cast<battle::PlayerCard*>(engine.AllBehaviours("PlayerCard").front());
    platform::Node& bar = card->_lvlBarImage->GetNode();
    EXPECT_EQ(bar.GetBehaviours<platform::Image>().size(), 2u) << "the track and the fill on one node";
    card->AddExpirience(1, false);
    engine.Seconds(0.8 + 0.3);  // the delayed part, then the bar has grown (it holds until 0.5 s)
    ASSERT_FLOAT_EQ(bar.LocalScale().x, battle::PlayerCard::ExperiencePulseScale);
    const WorldBox cardBox = BoxOf(card->GetNode()), barBox = BoxOf(bar);
    EXPECT_GT(barBox.left, cardBox.left);
    EXPECT_LT(barBox.right, cardBox.right);
    EXPECT_GT(barBox.bottom, cardBox.bottom);
    EXPECT_LT(barBox.top, cardBox.top);
}

TEST_F(GameSceneTest, TheRowsLieBetweenTheDeckAndTheTopAndShrinkTowardsTheBack) {
    LoadBattle();
    float lastY = engine.NodeAt("GameScene/Field/Deck")->WorldPosition().y;
    float lastScale = 1;
    for (const char* row : {"FrontRow", "SecondRow", "ThirdRow"}) {
        Node* rowNode = engine.NodeAt(std::string("GameScene/Field/Rows/") + row);
        ASSERT_NE(rowNode, nullptr) << row;
        ASSERT_EQ(rowNode->Children().size(), 3u) << row;
        float y = rowNode->Children().front()->WorldPosition().y;
        float scale = rowNode->Children().front()->LocalScale().x;
        EXPECT_GT(y, lastY + 300) << row << ": a card's height above the row in front of it";
        EXPECT_LE(scale, lastScale) << row;
        lastY = y;
        lastScale = scale;
        float leftX = rowNode->Children()[0]->WorldPosition().x, rightX = rowNode->Children()[2]->WorldPosition().x;
        EXPECT_LT(leftX, -250) << row;
        EXPECT_GT(rightX, 250) << row;
    }
    EXPECT_LT(lastY + 165, engine.NodeAt("GameScene/TopBar/LevelProgress")->WorldPosition().y);
}

TEST_F(GameSceneTest, AReloadKeepsOneOfEachObjectThatSurvivesSceneChanges) {
    LoadBattle();
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(engine->LoadScene(2));  // the restart button's position
        engine.Frames(2);
    }
    for (const char* type : {"AudioManager", "CoinsCounter", "DamageShower", "SkillsShower", "ExpCounter",
                             "UpgradeStatsPopup", "LevelLoader"}) {
        EXPECT_EQ(engine.AllBehaviours(type).size(), 1u) << type;
    }
    EXPECT_EQ(engine.AllBehaviours("AudioManager").front()->GetNode().Path(), "Persistent/Audio");
    EXPECT_EQ(engine.AllBehaviours("CoinsCounter").front()->GetNode().Path(), "Persistent/Coins");
}

TEST_F(GameSceneTest, EveryScenePlaysThroughTheOneAudioManagerMadeAtStartUp) {
    // Made and set up with the scenes' registration, before any scene is built.
    shell::AudioManager* manager = shell::AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(engine->ActiveScene(), nullptr);
    EXPECT_EQ(manager->GetNode().Path(), "Persistent/Audio");
    EXPECT_NE(manager->MusicSource(), nullptr);
    for (std::string_view effect : sound::SoundLibrary::RequiredEffects)
        EXPECT_TRUE(std::any_of(manager->SoundsList().begin(), manager->SoundsList().end(),
                                [&](const shell::Audio& sound) { return sound.Name() == effect; }))
            << effect;

    for (std::string_view scene : shell::scene_names::BuildList) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        engine.Frames(1);
        ASSERT_EQ(shell::AudioManager::Instance(), manager) << scene;
        EXPECT_EQ(engine.AllBehaviours("AudioManager").size(), 1u) << scene;
        engine->Audio().TakeHeard();
        manager->PlayEffect("Click");
        std::vector<platform::PlayRecord> heard = engine->Audio().TakeHeard();
        ASSERT_EQ(heard.size(), 1u) << scene;
        EXPECT_EQ(heard.front().name, "Click") << scene;
    }
}

TEST_F(GameSceneTest, TheBuildListHoldsTheGamesFivePositionsAndTheSplashLeadsOnByItself) {
    const auto& list = engine->BuildList();
    ASSERT_GE(list.size(), 5u);
    for (std::size_t i = 0; i < shell::scene_names::BuildList.size(); ++i) EXPECT_EQ(list[i], shell::scene_names::BuildList[i]);
    // Offline: no app-open ad loads, so none holds the splash when its bar is full.
    engine->GetNetwork().SetReachability(platform::NetworkReachability::NotReachable);
    ASSERT_TRUE(engine->LoadSceneNow(shell::scene_names::Splash));
    EXPECT_TRUE(engine.AllBehaviours("Button").empty());
    // The bar fills over 2 s, the entry screen follows 1 s after.
    engine.Frames(179);
    EXPECT_EQ(engine->ActiveScene()->Name(), shell::scene_names::Splash);
    engine.Frames(2);
    EXPECT_EQ(engine->ActiveScene()->Name(), shell::scene_names::Entry);
}

}  // namespace
