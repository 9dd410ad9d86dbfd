// The rules of a won level on their own: stars for each deck size and loss, the word of each
// rating, the experience of the win and the levels that open the collection-card popup.
#include "results/WinRules.h"

#include <gtest/gtest.h>

#include <string>

namespace results {
namespace {

struct StarsCase {
    int cardsAlive;
    int cardsAtStart;
    int stars;
    const char* word;
};

class StarRatingTest : public ::testing::TestWithParam<StarsCase> {};

TEST_P(StarRatingTest, StarsAndWord) {
    const StarsCase& c = GetParam();
    const int stars = StarRating(c.cardsAlive, c.cardsAtStart);
    EXPECT_EQ(stars, c.stars);
    EXPECT_EQ(std::string(RatingWord(stars)), c.word);
}

INSTANTIATE_TEST_SUITE_P(Table, StarRatingTest,
                         ::testing::Values(StarsCase{3, 3, 3, "EXCELLENT!"}, StarsCase{2, 3, 2, "GREAT!"},
                                           StarsCase{1, 3, 1, "WIN!"}, StarsCase{2, 2, 3, "EXCELLENT!"},
                                           StarsCase{1, 2, 1, "WIN!"}, StarsCase{1, 1, 3, "EXCELLENT!"}));

TEST(WinRulesTest, NoWordOutsideOneToThreeStars) {
    EXPECT_TRUE(RatingWord(0).empty());
    EXPECT_TRUE(RatingWord(4).empty());
}

struct LevelCase {
    int levelIndex;  // the level the player sees is this + 1
    int experience;
    bool opensCollection;
};

class WinByLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WinByLevelTest, ExperienceAndCollectionPopup) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(WinExperience(c.levelIndex), c.experience);
    EXPECT_EQ(OpensCollectionPopup(c.levelIndex), c.opensCollection);
}

INSTANTIATE_TEST_SUITE_P(Table, WinByLevelTest,
                         ::testing::Values(LevelCase{0, 2, false}, LevelCase{1, 4, false}, LevelCase{2, 6, true},
                                           LevelCase{3, 8, false}, LevelCase{4, 10, false}, LevelCase{5, 12, true},
                                           LevelCase{8, 18, true}, LevelCase{9, 20, false}));

}  // namespace
}  // namespace results
