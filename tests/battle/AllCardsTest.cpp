// The card catalogue's lookup by character name, and the card template it hands out.
#include "battle/AllCardsSO.h"

#include <gtest/gtest.h>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "support/TestEngine.h"

namespace battle {
namespace {

// Records made with the same name have equal contents, so the tests tell them apart by address
// alone.
CharacterDataSO::Authored Named(const char* name) {
    CharacterDataSO::Authored character;
    character.name = name;
    character.health = 5;
    character.experienceStep = 6;
    return character;
}

class AllCardsTest : public ::testing::Test {
protected:
    // Before the engine: the records and templates outlive the cards made from them.
    CharacterDataSO _knight{Named("Knight")};
    // A second record with the same name as the first, which gives the catalogue a duplicate to
    // choose between.
    CharacterDataSO _knightAgain{Named("Knight")};
    CharacterDataSO _archer{Named("Archer")};
    PlayerCardTemplate _knightCard{_knight};
    PlayerCardTemplate _archerCard{_archer};
    PlayerCardTemplate _laterKnightCard{_knightAgain};
    // The order of this list decides which of the two Knight templates a lookup returns.
    AllCardsSO _catalogue{{&_knightCard, &_archerCard, &_laterKnightCard}};
    testing_support::TestEngine _engine;
};

TEST_F(AllCardsTest, FindsTheLastTemplateWithTheName) {
    EXPECT_EQ(_catalogue.GetCardPrefabByName("Knight"), &_laterKnightCard);
    EXPECT_EQ(_catalogue.GetCardPrefabByName("Archer"), &_archerCard);
}

// Names must match exactly, including case and trailing spaces. An empty catalogue also answers
// with null.
TEST_F(AllCardsTest, UnknownNamesFindNothing) {
    for (const char* name : {"Wizard", "knight", "Knight ", ""}) EXPECT_EQ(_catalogue.GetCardPrefabByName(name), nullptr) << name;
    EXPECT_EQ(AllCardsSO().GetCardPrefabByName("Knight"), nullptr);
}

TEST_F(AllCardsTest, TemplatesPrintTheirCharactersNames) {
    platform::Members members;
    _catalogue.DescribeMembers(members);
    // The list keeps the catalogue's order and its duplicate, although a lookup by name can reach
    // only one of the two Knights.
    EXPECT_EQ(*members.Find("_cardsPrefabs"), (platform::MemberJson{"Knight", "Archer", "Knight"}));
    EXPECT_EQ(_archerCard.Name(), "Archer");
    EXPECT_EQ(_archerCard.CharacterData(), &_archer);
}

TEST_F(AllCardsTest, CopyIsBuiltByTheCardBuildStepForItsCharacter) {
    CharacterDataSO* builtFor = nullptr;
    // The step must be set before Instantiate, which runs it on the new card's root with the
    // template's own character record.
    _archerCard.SetCardBuild([&](platform::Node& root, CharacterDataSO& character) {
        builtFor = &character;
        root.CreateChild("Portrait");
    });
    platform::Node* card = _engine->Instantiate(*_catalogue.GetCardPrefabByName("Archer"), nullptr);
    EXPECT_EQ(builtFor, &_archer);
    // The build step sets no name, so the name comes from the template.
    EXPECT_EQ(card->Name(), "Archer");
    EXPECT_NE(card->FindChild("Portrait"), nullptr);
}

}  // namespace

}  // namespace battle
