/*
 * Checks how a selector text is parsed, split from the member after it, matched against a scene
 * and answered through a cache. The parsing tests need no engine. The matching tests share a
 * fixture that builds one fixed tree of nodes and keeps pointers to them, so expected results are
 * written as those nodes, in order, or as counts of them. The cache tests reuse the fixture: they
 * fill a cache, apply one change to the tree and compare the cached answers with those of a walk
 * made without the cache.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "app/Selector.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

using app::Selector;
using platform::Node;
using testing_support::TestEngine;

namespace {

// The base of two sibling types, so that one tree can show both sides of type matching: Card must
// take in both subclasses, while EnemyCard must leave out BonusCard and a plain Card.
class Card : public platform::Behaviour {
    DECK_BEHAVIOUR(Card, Behaviour)
};
class EnemyCard : public Card {
    DECK_BEHAVIOUR(EnemyCard, Card)
};
class BonusCard : public Card {
    DECK_BEHAVIOUR(BonusCard, Card)
};

TEST(SelectorParse, ReadsEveryForm) {
    struct Case {
        const char* text;
        Selector::Kind kind;
        const char* name;
        // Stays empty when the text has no brackets. For a path it is empty even for "Card[1]",
        // because there the number belongs to the step and not to the whole selector.
        std::optional<int> index;
        bool all;
        // Counts the steps after the scene name: "@GameScene/Field/Card[1]" gives the name
        // GameScene and the two steps Field and Card.
        std::size_t pathLength;
    };
    using K = Selector::Kind;
    const Case cases[] = {
        {"EnemyCard", K::Type, "EnemyCard", {}, false, 0},
        {"EnemyCard[12]", K::Type, "EnemyCard", 12, false, 0},
        {"all:Tutorial", K::Type, "Tutorial", {}, true, 0},
        {"#LevelText", K::Name, "LevelText", {}, false, 0},
        {"#Start Button[1]", K::Name, "Start Button", 1, false, 0},
        {"all:#Hint", K::Name, "Hint", {}, true, 0},
        {"@GameScene/Field/Card[1]", K::Path, "GameScene", {}, false, 2},
        {"@Persistent/Audio", K::Path, "Persistent", {}, false, 1},
        {"button:LoadNextLevel", K::Button, "LoadNextLevel", {}, false, 0},
        {"all:button:BuyUnlock[2]", K::Button, "BuyUnlock", 2, true, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto s = Selector::Parse(c.text, &error);
        // Has to be an assertion that stops the test, since the lines below dereference the
        // result.
        ASSERT_TRUE(s) << c.text << ": " << error;
        EXPECT_EQ(s->kind, c.kind) << c.text;
        EXPECT_EQ(s->name, c.name) << c.text;
        EXPECT_EQ(s->index, c.index) << c.text;
        EXPECT_EQ(s->includeInactive, c.all) << c.text;
        EXPECT_EQ(s->path.size(), c.pathLength) << c.text;
    }
    std::string error;
    // The table checks only the number of steps, so this reads one path in full: each step keeps
    // its own name and its own index.
    auto path = Selector::Parse("@GameScene/Field[0]/Card[2]", &error);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->path[0].name, "Field");
    EXPECT_EQ(path->path[0].index, 0);
    EXPECT_EQ(path->path[1].name, "Card");
    EXPECT_EQ(path->path[1].index, 2);
}

TEST(SelectorParse, RefusesMalformedSelectors) {
    // A space is refused in a type or operation name, though "#Start Button[1]" may have one in an
    // object name. A path needs a scene and at least one step, no step may be empty, and the scene
    // takes no index.
    for (const char* text : {"", "#", "all:", "button:", "Enemy Card", "EnemyCard[", "EnemyCard[x]", "EnemyCard[-1]",
                             "EnemyCard[]", "3Card", "@GameScene", "@GameScene//Card", "@GameScene[1]/Card",
                             "@/Card", "button:Load Next", "Card]"}) {
        std::string error;
        EXPECT_FALSE(Selector::Parse(text, &error)) << "'" << text << "'";
        // The string is new for each text, so a message left by an earlier refusal cannot satisfy
        // this check.
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Later dots stay in the member: "EnemyCard[2].Image.fillAmount" gives "EnemyCard[2]" and
// "Image.fillAmount".
TEST(SelectorParse, GetSplitsAtTheFirstDotAfterTheSelector) {
    struct Case {
        const char* text;
        const char* selector;
        const char* member;
    };
    const Case cases[] = {
        {"#LevelText.text", "#LevelText", "text"},
        {"@GameScene/Field/Card[1].node.path", "@GameScene/Field/Card[1]", "node.path"},
        {"EnemyCard[2].Image.fillAmount", "EnemyCard[2]", "Image.fillAmount"},
        {"all:button:BuyUnlock.interactable", "all:button:BuyUnlock", "interactable"},
    };
    for (const Case& c : cases) {
        auto split = app::SplitMemberReference(c.text);
        ASSERT_TRUE(split) << c.text;
        EXPECT_EQ(split->selector, c.selector);
        EXPECT_EQ(split->member, c.member);
    }
    // A reference needs all three parts; no dot, nothing before it and nothing after it are each
    // refused.
    EXPECT_FALSE(app::SplitMemberReference("#LevelText"));
    EXPECT_FALSE(app::SplitMemberReference(".text"));
    EXPECT_FALSE(app::SplitMemberReference("#LevelText."));
}

// Persistent: Keeper(EnemyCard)
// Level:      Field/{Card(EnemyCard), Card(BonusCard, inactive), Card(EnemyCard)/Card(Card)},
//             Hidden(inactive)/Inner(EnemyCard), Buttons/{Next(inactive button), Next(button)}
class SelectorMatch : public ::testing::Test {
public:
    // The order of creation matters, because the tests expect matches in that order. Inserting a
    // node or swapping two changes the expected lists and indexes below.
    void SetUp() override {
        game.StartScene("Level", [this](platform::Scene& s) {
            s.CreateRoot("Keeper")->AddBehaviour<EnemyCard>();
            Node* field = s.CreateRoot("Field");
            first = field->CreateChild("Card");
            first->AddBehaviour<EnemyCard>();
            inactiveBonus = field->CreateChild("Card");
            inactiveBonus->AddBehaviour<BonusCard>();
            inactiveBonus->SetActive(false);
            third = field->CreateChild("Card");
            third->AddBehaviour<EnemyCard>();
            nested = third->CreateChild("Card");
            nested->AddBehaviour<Card>();
            Node* hidden = s.CreateRoot("Hidden");
            // Only the parent is switched off. Inner keeps its own active state, so it tests that
            // an inactive ancestor is enough to hide a node.
            hidden->SetActive(false);
            hiddenInner = hidden->CreateChild("Inner");
            hiddenInner->AddBehaviour<EnemyCard>();
            Node* buttons = s.CreateRoot("Buttons");
            // Created before the active button with the same operation, so that a search with
            // "all:" meets the inactive one first.
            oldNext = buttons->CreateChild("Next");
            oldNext->AddBehaviour<platform::Button>()->SetOnClick("LoadNextLevel", nullptr);
            oldNext->SetActive(false);
            next = buttons->CreateChild("Next");
            next->AddBehaviour<platform::Button>()->SetOnClick("LoadNextLevel", nullptr);
        });
        // Keeper starts as a root of Level and is moved out afterwards, so "@Level/Keeper" must
        // find nothing and "@Persistent/Keeper" must find it.
        keeper = game->ActiveScene()->FindRoot("Keeper");
        game->MarkPersistent(*keeper);
    }

    // A text that does not parse fails the test here and yields an empty list, so a test that
    // expects no matches cannot pass because of a mistyped selector.
    std::vector<Node*> Matches(const char* text) {
        std::string error;
        auto s = Selector::Parse(text, &error);
        EXPECT_TRUE(s) << error;
        return s ? s->Matches(game.engine()) : std::vector<Node*>{};
    }
    Node* Select(const char* text) {
        std::string error;
        auto s = Selector::Parse(text, &error);
        EXPECT_TRUE(s) << error;
        return s ? s->Select(game.engine()) : nullptr;
    }

    // Public, like the nodes below, because the changes applied by the cache tests are free
    // functions that reach the tree through the fixture.
    TestEngine game;
    Node *keeper = nullptr, *first = nullptr, *inactiveBonus = nullptr, *third = nullptr, *nested = nullptr,
         *hiddenInner = nullptr, *oldNext = nullptr, *next = nullptr;
};

TEST_F(SelectorMatch, TypeMatchesSubclassesInSceneOrderPersistentFirst) {
    // The walk goes into a node's children before its next sibling, which puts nested after third
    // and before hiddenInner in the lists below.
    EXPECT_EQ(Matches("EnemyCard"), (std::vector<Node*>{keeper, first, third}));
    EXPECT_EQ(Matches("Card"), (std::vector<Node*>{keeper, first, third, nested}));
    EXPECT_EQ(Matches("all:Card"), (std::vector<Node*>{keeper, first, inactiveBonus, third, nested, hiddenInner}));
    EXPECT_TRUE(Matches("BonusCard").empty());
    // Indexes start at 0 and count matches, not siblings: keeper is 0, first 1 and third 2. Index
    // 3 is past the end until "all:" adds hiddenInner.
    EXPECT_EQ(Select("EnemyCard[2]"), third);
    EXPECT_EQ(Select("EnemyCard[3]"), nullptr);
    EXPECT_EQ(Select("all:EnemyCard[3]"), hiddenInner);
}

TEST_F(SelectorMatch, NamesSkipInactiveObjectsUnlessAll) {
    EXPECT_EQ(Matches("#Card"), (std::vector<Node*>{first, third, nested}));
    EXPECT_EQ(Select("all:#Card[1]"), inactiveBonus);
    EXPECT_EQ(Select("#Inner"), nullptr);
    EXPECT_EQ(Select("all:#Inner"), hiddenInner);
}

// Unlike types and names, a path reaches inactive nodes without "all:", and they take up a number:
// Card[1] is the inactive bonus card and third is Card[2]. A step without an index means the first
// such sibling.
TEST_F(SelectorMatch, PathsCountSameNamedSiblingsAndReachInactiveObjects) {
    EXPECT_EQ(Select("@Level/Field/Card"), first);
    EXPECT_EQ(Select("@Level/Field/Card[0]"), first);
    EXPECT_EQ(Select("@Level/Field/Card[1]"), inactiveBonus);
    EXPECT_EQ(Select("@Level/Field/Card[2]/Card"), nested);
    EXPECT_EQ(Select("@Level/Hidden/Inner"), hiddenInner);
    EXPECT_EQ(Select("@Persistent/Keeper"), keeper);
    EXPECT_EQ(Select("@Level/Keeper"), nullptr);
    EXPECT_EQ(Select("@Level/Field/Card[3]"), nullptr);
    EXPECT_EQ(Select("@OtherScene/Field"), nullptr);
    // Every object's own path selects it.
    game->ForEachNode([&](Node& node) { EXPECT_EQ(Select(("@" + node.Path()).c_str()), &node) << node.Path(); }, true);
}

TEST_F(SelectorMatch, ButtonsByOperation) {
    EXPECT_EQ(Select("button:LoadNextLevel"), next);
    EXPECT_EQ(Select("all:button:LoadNextLevel"), oldNext);
    EXPECT_EQ(Select("button:UpgradeArmor"), nullptr);
    std::string error;
    auto s = Selector::Parse("button:LoadNextLevel", &error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->SelectedBehaviour(*next), next->GetBehaviour<platform::Button>());
}

// Without an index the count is the number of matches. With one it tells whether that match
// exists: "Card" has 4, so Card[3] counts 1 and Card[4] counts 0.
TEST_F(SelectorMatch, CountIsZeroOrOneWithAnIndex) {
    std::string error;
    struct Case {
        const char* text;
        int count;
    };
    for (const Case& c : {Case{"Card", 4}, Case{"all:Card", 6}, Case{"Card[3]", 1}, Case{"Card[4]", 0},
                          Case{"@Level/Field/Card[1]", 1}, Case{"@Level/Nothing", 0}, Case{"#Next", 1},
                          Case{"all:#Next", 2}}) {
        auto s = Selector::Parse(c.text, &error);
        ASSERT_TRUE(s) << c.text;
        EXPECT_EQ(s->Count(game.engine()), c.count) << c.text;
    }
}

// No frame runs after Destroy, so the node must be left out at once. The type index moves up to
// third, but the path gives nothing and does not pass on to the inactive card that follows.
TEST_F(SelectorMatch, AnObjectBeingDestroyedIsNoLongerSelected) {
    game->Destroy(first);
    EXPECT_EQ(Select("EnemyCard[1]"), third);
    EXPECT_EQ(Select("@Level/Field/Card"), nullptr);
}

// A cache answers as a fresh walk does after every kind of change that can alter the answers.
struct CacheChange {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture and work only on the fixture
    // they are given.
    void (*apply)(SelectorMatch&);
};

// GoogleTest finds this by argument type and prints the description in place of the raw bytes of
// the struct.
void PrintTo(const CacheChange& change, std::ostream* out) { *out << change.what; }

class SelectorCacheChange : public SelectorMatch, public ::testing::WithParamInterface<CacheChange> {};

TEST_P(SelectorCacheChange, TheCacheAnswersAsAWalkDoes) {
    // "#Renamed" and "button:Restart" match nothing until one of the changes makes them match,
    // which shows that a remembered empty answer is dropped too.
    const char* texts[] = {"EnemyCard", "Card", "all:Card", "#Card", "all:#Card", "#Renamed", "button:LoadNextLevel",
                           "all:button:LoadNextLevel", "button:Restart", "Card[2]", "@Level/Field/Card"};
    app::SelectorCache cache;
    std::string error;
    // Fills the cache before the change; without this pass there would be no old answers to go
    // stale.
    for (const char* text : texts) Selector::Parse(text, &error)->Matches(game.engine(), &cache);
    GetParam().apply(*this);
    for (const char* text : texts) {
        auto s = Selector::Parse(text, &error);
        EXPECT_EQ(s->Matches(game.engine(), &cache), s->Matches(game.engine())) << text;
        EXPECT_EQ(s->Select(game.engine(), &cache), s->Select(game.engine())) << text;
    }
}

// The first case changes nothing and serves as the control. Moving a card keeps the set of matches
// but alters their order: "Card" goes from keeper, first, third, nested to keeper, third, nested,
// first.
INSTANTIATE_TEST_SUITE_P(
    Changes, SelectorCacheChange,
    ::testing::Values(
        CacheChange{"nothing", [](SelectorMatch&) {}},
        CacheChange{"a card deactivated", [](SelectorMatch& m) { m.first->SetActive(false); }},
        CacheChange{"a hidden branch shown",
                    [](SelectorMatch& m) { m.game->ActiveScene()->FindRoot("Hidden")->SetActive(true); }},
        CacheChange{"a card renamed", [](SelectorMatch& m) { m.third->SetName("Renamed"); }},
        CacheChange{"a card added", [](SelectorMatch& m) { m.third->CreateChild("Card")->AddBehaviour<EnemyCard>(); }},
        CacheChange{"a behaviour added", [](SelectorMatch& m) { m.nested->AddBehaviour<EnemyCard>(); }},
        CacheChange{"a card moved", [](SelectorMatch& m) { m.first->SetParent(m.nested); }},
        CacheChange{"a card destroyed", [](SelectorMatch& m) { m.game->Destroy(m.third); }},
        CacheChange{"a card destroyed and freed",
                    [](SelectorMatch& m) {
                        m.game->Destroy(m.first);
                        // Lets the engine free the node, so an answer kept from before would hold
                        // a dangling pointer.
                        m.game.Frames(1);
                    }},
        CacheChange{"a button given another operation",
                    [](SelectorMatch& m) { m.next->GetBehaviour<platform::Button>()->SetOnClick("Restart", nullptr); }}),
    [](const ::testing::TestParamInfo<CacheChange>& param) {
        // Test names may not contain spaces and must differ within the suite, so "a card moved"
        // becomes "acardmoved". Two descriptions that differ only in spaces or punctuation would
        // clash.
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST_F(SelectorMatch, TheCacheKeepsItsAnswersWhileNothingChanges) {
    app::SelectorCache cache;
    std::string error;
    auto cards = Selector::Parse("Card", &error), named = Selector::Parse("#Card", &error);
    // Find only looks up and does not walk the scene, so it has nothing until Matches has stored
    // an answer.
    EXPECT_FALSE(cache.Find(*cards));
    cards->Matches(game.engine(), &cache);
    named->Matches(game.engine(), &cache);
    game->GetTime();  // reads change nothing
    first->SetLocalPosition({5, 5, 0});  // nor does a move within the same parent
    ASSERT_TRUE(cache.Find(*cards));
    EXPECT_EQ(*cache.Find(*cards), cards->Matches(game.engine()));
    EXPECT_EQ(*cache.Find(*named), named->Matches(game.engine()));
    first->SetActive(false);
    // The old answer is gone as soon as the change is made, before another Matches call asks for
    // it.
    EXPECT_FALSE(cache.Find(*cards));
}

}  // namespace
