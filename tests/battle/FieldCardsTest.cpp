// Field cards: growing with the completed levels when created, the cover animation, enemy hits,
// the victory animation, and what bonus and money cards give.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/BonusCard.h"
#include "battle/CharacterDataSO.h"
#include "battle/EnemyCard.h"
#include "battle/MoneyCard.h"
#include "battle/PlayerCard.h"
#include "feedback/CoinsCounter.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/Template.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "support/TestEngine.h"
#include "tests/battle/FieldTestSupport.h"

namespace battle {

using namespace field_test;
using platform::Node;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

std::string TextOf(const platform::Weak<platform::Text>& label) { return label ? label->GetText() : "<none>"; }

// Shared fixture: one scene with a "Field" root that receives the cards, plus an audio manager
// whose played sounds the tests read back by name.
class FieldCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed repeats the same draws on every run, so the tests that collect random
        // values into sets give a stable result.
        platform::Random::Seed(20240617);
        test.StartScene("GameScene", [this](platform::Scene& scene) {
            field = scene.CreateRoot("Field");
            AddAudio(*field);
        });
        test.Frames(1);
        // Discards whatever was heard while the scene started, so that HeardNames later reports
        // just the sounds caused by the test itself.
        test->Audio().TakeHeard();
    }

    // Call this before Create: the cards take their growth from the saved number when they are
    // created.
    void SetCompletedLevels(int t) { test->Store().SaveInt(progress::Keys::TotalLevel, t); }

    template <typename T>
    T* Create(const FieldCardTemplate& source) {
        // The new node hangs under the field and the caller gets a plain pointer that it does not
        // own. A null result means the template put no T on the card.
        Node* node = test->Instantiate(source, field);
        return node->GetBehaviour<T>();
    }

    // A player card of a fresh character: 10 health, 4 damage, 1 armor, 100 experience per level.
    PlayerCard* CreatePlayerCard() {
        CharacterDataSO::Authored authored;
        authored.name = "Knight";
        authored.health = 10;
        authored.damage = 4;
        authored.armor = 1;
        authored.experienceStep = 100;
        // Each character sits in its own allocation, so growing the vector does not move the
        // characters that earlier player cards still point to.
        characters.push_back(std::make_unique<CharacterDataSO>(authored));
        // Points at the newest character, so a test that makes several player cards reads its
        // numbers before making the next one.
        character = characters.back().get();
        platform::Template knight("Knight", [this](Node& root) {
            // The data must be set while the card is being built. The lambda reads the character
            // member when it runs, so that member has to be assigned before Instantiate.
            root.AddBehaviour<PlayerCard>()->_characterData = character;
        });
        Node* node = test->Instantiate(knight, field, Vec3{300, -600, 0});
        return node->GetBehaviour<PlayerCard>();
    }

    std::vector<std::unique_ptr<CharacterDataSO>> characters;  // before the engine: outlive every card of the test
    CharacterDataSO* character = nullptr;
    TestEngine test;
    Node* field = nullptr;
};

// Health gains a draw from T/2 up to T (T excluded); damage and armor grow by 1 + T/3.
TEST_F(FieldCardsTest, EnemyAndBonusGrowWithCompletedLevels) {
    struct Case {
        int t;
        std::set<int> lives;  // every value the health may take, each one seen
        int damage, armor;
        std::set<int> bonusValues;
    };
    // For T = 6 the draw runs from 3 up to 6 excluded, so 3, 4 or 5 is added: health 3 becomes 6
    // to 8 and bonus 2 becomes 5 to 7. The factor 1 + 6/3 = 3 turns damage 3 into 9 and armor 2
    // into 6. T = 0 and T = 1 can add only 0.
    const std::vector<Case> cases = {
        {0, {3}, 3, 2, {2}},
        {1, {3}, 3, 2, {2}},
        {3, {4, 5}, 6, 4, {3, 4}},
        {6, {6, 7, 8}, 9, 6, {5, 6, 7}},
    };
    auto enemy = MakeTemplate("Bat", EnemyValues(3, 3, 2, 2));
    auto bonus = MakeTemplate("Scroll", BonusValues(BonusCardType::Exp, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("T = {0}", c.t));
        SetCompletedLevels(c.t);
        std::set<int> lives, values;
        // With at most three possible values, 200 creations make it practically certain that every
        // one of them turns up.
        for (int i = 0; i < 200; ++i) {
            auto* card = Create<EnemyCard>(*enemy);
            lives.insert(card->LivesCount());
            EXPECT_EQ(card->Damage(), c.damage);
            EXPECT_EQ(card->Armor(), c.armor);
            // Experience keeps its authored 2 at all the tested level counts; it takes no part in
            // the growth.
            EXPECT_EQ(card->Exp(), 2);
            EXPECT_EQ(TextOf(card->_livesText), std::to_string(card->LivesCount()));
            EXPECT_EQ(TextOf(card->_damageText), std::to_string(c.damage));
            EXPECT_EQ(TextOf(card->_armorText), std::to_string(c.armor));
            auto* b = Create<BonusCard>(*bonus);
            values.insert(b->_value);
            EXPECT_EQ(TextOf(b->_valueText), fmt::format("+{0}", b->_value));
        }
        // Comparing whole sets fails both for a value outside the range and for one inside it that
        // was not drawn.
        EXPECT_EQ(lives, c.lives);
        EXPECT_EQ(values, c.bonusValues);
    }
}

TEST_F(FieldCardsTest, BossKeepsItsAuthoredNumbers) {
    // An ordinary enemy would grow clearly here: the factor is 1 + 10/3 = 4 and the draw adds 5 to
    // 9 health, so a boss that grew by mistake could not pass.
    SetCompletedLevels(10);
    auto boss = MakeTemplate("Dragon", EnemyValues(32, 18, 7, 20, true));
    for (int i = 0; i < 20; ++i) {
        auto* card = Create<EnemyCard>(*boss);
        EXPECT_EQ(card->LivesCount(), 32);
        EXPECT_EQ(card->Damage(), 18);
        EXPECT_EQ(card->Armor(), 7);
        EXPECT_EQ(card->Exp(), 20);
        EXPECT_EQ(TextOf(card->_livesText), "32");
        EXPECT_EQ(TextOf(card->_damageText), "18");
        EXPECT_EQ(TextOf(card->_armorText), "7");
    }
}

TEST_F(FieldCardsTest, EnemyHealthNeverShowsBelowZero) {
    auto enemy = MakeTemplate("Bat", EnemyValues(3, 3, 2));
    auto* card = Create<EnemyCard>(*enemy);
    // The damage is taken from health in full, 3 - 2 = 1, although the card has armor 2.
    card->TakeDamage(2);
    EXPECT_EQ(card->LivesCount(), 1);
    EXPECT_EQ(TextOf(card->_livesText), "1");
    // Five damage on the one remaining health stops at 0 instead of reaching -4, in the number as
    // well as in the label.
    card->TakeDamage(5);
    EXPECT_EQ(card->LivesCount(), 0);
    EXPECT_EQ(TextOf(card->_livesText), "0");
    card->TakeDamage(0);
    EXPECT_EQ(TextOf(card->_livesText), "0");
}

TEST_F(FieldCardsTest, MoneyCardGivesItsCostPlusZeroToTwo) {
    SetCompletedLevels(6);  // money does not grow with the levels
    auto money = MakeTemplate("Purse", MoneyValues(6));
    std::set<int> costs;
    for (int i = 0; i < 200; ++i) {
        auto* card = Create<MoneyCard>(*money);
        costs.insert(card->Cost());
        EXPECT_EQ(TextOf(card->_costText), fmt::format("+{0}", card->Cost()));
    }
    // The draw adds 0, 1 or 2 to the authored 6. Growth for T = 6 would have given 9 to 11
    // instead.
    EXPECT_EQ(costs, (std::set<int>{6, 7, 8}));
}

TEST_F(FieldCardsTest, CoverRaisesAtOnceThenPopsAndShrinks) {
    auto enemy = MakeTemplate("Bat", EnemyValues(3, 3, 2));
    auto* card = Create<EnemyCard>(*enemy);
    Node& node = card->GetNode();
    std::vector<Card*> covered;
    // The handler reads the scale at the moment of the call, which shows that the event comes
    // before the animation changes the node.
    card->CoveredByPlayerCard.Subscribe([&](Card* c) {
        covered.push_back(c);
        EXPECT_EQ(node.LocalScale(), Vec3::One());  // raised before any animation frame
    });

    // The event is raised inside this call, so the list is already filled without running a frame.
    card->CoverByPlayerCard();
    ASSERT_EQ(covered, std::vector<Card*>{card});

    // Punch (0.1, 0.1, 0.1) over 0.3 s with one swing: the full punch half way, back at the end.
    test.Frames(9);
    EXPECT_NEAR(node.LocalScale().x, 1.1f, 1e-4);
    EXPECT_NEAR(node.LocalScale().y, 1.1f, 1e-4);
    test.Frames(8);
    EXPECT_GT(node.LocalScale().x, 1.0f);
    test.Frames(1);  // 0.3 s
    EXPECT_EQ(node.LocalScale(), Vec3::One());
    // Then to zero over 0.2 s.
    test.Frames(6);
    EXPECT_GT(node.LocalScale().x, 0.0f);
    EXPECT_LT(node.LocalScale().x, 1.0f);
    test.Frames(5);
    EXPECT_GT(node.LocalScale().x, 0.0f);
    test.Frames(1);  // 0.5 s
    // 18 frames of punch and 12 of shrinking make 30 frames, or 0.5 s at 60 frames per second.
    EXPECT_EQ(node.LocalScale(), Vec3::Uniform(0));
    EXPECT_TRUE(node.IsAlive());  // the card stays, shrunk to zero
    EXPECT_EQ(covered.size(), 1u);
}

TEST_F(FieldCardsTest, DeactivateGreysTheFace) {
    auto enemy = MakeTemplate("Bat", EnemyValues(3, 3, 2));
    auto* card = Create<EnemyCard>(*enemy);
    ASSERT_TRUE(card->_mainImage);
    card->Deactivate();
    // The colour channels are halved while alpha stays 1, so the face is dimmed but not
    // transparent.
    EXPECT_EQ(card->_mainImage->GetColor(), (platform::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(card->IsActive);  // greying does not touch playability
}

TEST_F(FieldCardsTest, ShowWinPunchesFourTimesOverFourSeconds) {
    auto enemy = MakeTemplate("Bat", EnemyValues(3, 3, 2));
    auto* card = Create<EnemyCard>(*enemy);
    Node& node = card->GetNode();
    card->ShowWin();
    float largest = 0;
    for (int frame = 0; frame < 239; ++frame) {
        test.Frames(1);
        // Takes the distance from 1 in either direction, because a punch may swing below the
        // normal size as well as above it.
        largest = std::max(largest, std::fabs(node.LocalScale().x - 1));
    }
    // The lower bound is loose because sampling once per frame can miss the exact peak; the upper
    // one allows the 0.1 punch plus rounding.
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.1f + 1e-5f);
    // The count covers the whole engine, so exactly one tween may still be running after 239 of
    // the 240 frames.
    EXPECT_EQ(test->Tweens().RunningCount(), 1u);
    test.Frames(1);  // 4 s
    EXPECT_EQ(test->Tweens().RunningCount(), 0u);
    EXPECT_EQ(node.LocalScale(), Vec3::One());
}

// Each bonus kind: what it gives whatever its value has grown to, what its label says (what it
// gives), and the sound it plays.
TEST_F(FieldCardsTest, BonusCardGivesItsKindOfBonus) {
    struct Case {
        BonusCardType type;
        int damageGain, healthGain, expGain;
        std::vector<std::string> heard;
        std::string label;
    };
    // The value is 7 throughout, yet damage and health rise by only 1; experience alone passes the
    // value on.
    const std::vector<Case> cases = {
        {BonusCardType::Damage, 1, 0, 0, {"BonusDamage"}, "+1"},
        {BonusCardType::Lives, 0, 1, 0, {"BonusHP"}, "+1"},
        {BonusCardType::Exp, 0, 0, 7, {"BonusExp"}, "+7"},
        {BonusCardType::None, 0, 0, 0, {}, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("type {0}", static_cast<int>(c.type)));
        auto bonus = MakeTemplate("Bonus", BonusValues(c.type, 7));
        auto* card = Create<BonusCard>(*bonus);
        EXPECT_EQ(card->_value, 7);
        // The look shows no amount on a bonus that gives nothing.
        EXPECT_EQ(TextOf(card->_valueText), c.label);
        PlayerCard* player = CreatePlayerCard();
        // The wound separates a full heal from a gain of one: from 7 of 10 health, a full heal
        // ends at 11, while merely adding one would end at 8.
        player->TakeDamage(3);
        const int damage = character->CurrentDamage();
        const int health = character->TotalHealth();
        const int exp = character->Experience();

        card->ActivateCardBy(player);
        // Reading the names also empties the record, so the next case starts with nothing heard.
        EXPECT_EQ(HeardNames(test.engine()), c.heard);
        test.Seconds(0.85);  // experience arrives 0.8 s later

        EXPECT_EQ(character->CurrentDamage(), damage + c.damageGain);
        EXPECT_EQ(character->TotalHealth(), health + c.healthGain);
        EXPECT_EQ(character->Experience(), exp + c.expGain);
        // A health bonus heals fully; the others leave the wound.
        EXPECT_EQ(player->CurrentLivesCount(), c.healthGain ? health + 1 : health - 3);
        // Removes this round's player card before the next is made; its character stays in the
        // list until the fixture ends.
        test->Destroy(&player->GetNode());
    }
}

TEST_F(FieldCardsTest, NoneBonusChangesNothingButIsCovered) {
    auto bonus = MakeTemplate("Clover", BonusValues(BonusCardType::None, 0));
    auto* card = Create<BonusCard>(*bonus);
    PlayerCard* player = CreatePlayerCard();
    int raised = 0;
    card->CoveredByPlayerCard.Subscribe([&](Card*) { ++raised; });
    card->ActivateCardBy(player);
    card->CoverByPlayerCard();
    // One second outlasts both the 0.5 s cover animation and the 0.8 s delay of experience, so a
    // late change would show up.
    test.Seconds(1);
    EXPECT_TRUE(HeardNames(test.engine()).empty());
    EXPECT_EQ(character->CurrentDamage(), 4);
    EXPECT_EQ(character->TotalHealth(), 10);
    EXPECT_EQ(character->Experience(), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(card->GetNode().LocalScale(), Vec3::Uniform(0));
}

TEST_F(FieldCardsTest, PickEffectMovesOntoThePlayerCardAndGoesAfterTwoSeconds) {
    auto bonus = MakeTemplate("Potion", BonusValues(BonusCardType::Lives, 1, true));
    auto* card = Create<BonusCard>(*bonus);
    PlayerCard* player = CreatePlayerCard();
    // The raw pointer is good only while the effect lives. After the two seconds the test asks the
    // card's weak reference instead.
    platform::ParticleEffect* fx = card->_pickFX.Get();
    ASSERT_TRUE(fx);
    card->ActivateCardBy(player);
    EXPECT_EQ(fx->GetNode().Parent(), &player->GetNode());
    EXPECT_EQ(fx->GetNode().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(fx->PlayCount(), 1);
    test.Frames(119);
    EXPECT_TRUE(card->_pickFX);
    test.Frames(1);  // 2 s
    EXPECT_FALSE(card->_pickFX);
}

TEST_F(FieldCardsTest, MoneyWithoutEffectPlaysCoinsAndCountsThem) {
    field->CreateChild("Coins")->AddBehaviour<feedback::CoinsCounter>();
    auto money = MakeTemplate("Coins", MoneyValues(3));
    auto* card = Create<MoneyCard>(*money);
    // The cost is read from the card because the draw makes it 3, 4 or 5.
    const int cost = card->Cost();
    card->GetCardMoney();
    EXPECT_EQ(HeardNames(test.engine()), std::vector<std::string>{"BonusCoins"});
    // The wait is 1 s plus 0.1 s per coin and a small margin, for example 1.45 s for a cost of 4.
    test.Seconds(1 + 0.1 * cost + 0.05);
    ASSERT_TRUE(feedback::CoinsCounter::Instance());
    EXPECT_EQ(feedback::CoinsCounter::Instance()->CurrentLevelCount(), cost);
}

TEST_F(FieldCardsTest, ChestDetachesItsEffectWhereItStandsAndPlaysIt) {
    auto chest = MakeTemplate("Chest", MoneyValues(12, true));
    auto* card = Create<MoneyCard>(*chest);
    // Moves the card away from the field's origin, so an effect that kept only its local position
    // when detached would land somewhere else and fail the check below.
    card->GetNode().SetLocalPosition({200, 300, 0});
    platform::ParticleEffect* fx = card->_moneyFX.Get();
    ASSERT_TRUE(fx);
    // Must be taken before the money is collected, while the effect still hangs on the card.
    const Vec3 where = fx->GetNode().WorldPosition();
    card->GetCardMoney();  // no coin counter in this scene: the card still plays its part
    EXPECT_EQ(HeardNames(test.engine()), std::vector<std::string>{"BonusChest"});
    EXPECT_EQ(fx->GetNode().Parent(), nullptr);
    EXPECT_EQ(fx->GetNode().WorldPosition(), where);
    EXPECT_EQ(fx->PlayCount(), 1);
    test.Frames(119);
    EXPECT_TRUE(card->_moneyFX);
    test.Frames(1);
    EXPECT_FALSE(card->_moneyFX);
}

TEST_F(FieldCardsTest, TemplateMakesAnUnplayableCardThatCatchesTaps) {
    auto enemy = MakeTemplate("Bat", EnemyValues(3, 3, 2));
    auto* card = Create<EnemyCard>(*enemy);
    EXPECT_FALSE(card->IsActive);
    EXPECT_TRUE(card->GetNode().CatchesTaps());
    EXPECT_EQ(card->GetNode().Size(), (platform::Vec2{240, 330}));
    for (const auto* label : {card->_livesText.Get(), card->_damageText.Get(), card->_armorText.Get()}) {
        ASSERT_TRUE(label);
        EXPECT_GE(label->FontSize(), 36);
        // A label that caught taps could take them in place of the card beneath it.
        EXPECT_FALSE(label->GetNode().CatchesTaps());
    }
    platform::Members members;
    card->DescribeMembers(members);
    for (const char* name : {"_mainImage", "IsActive", "_livesCount", "_damage", "_armor", "_exp", "_isBoss",
                             "_livesText", "LivesCount"})
        EXPECT_NE(members.Find(name), nullptr) << name;
    // A label is described by the text it shows, not by its address or name.
    EXPECT_EQ(*members.Find("_livesText"), "3");
}

}  // namespace

}  // namespace battle
