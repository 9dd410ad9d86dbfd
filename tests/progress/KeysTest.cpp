/*
 * Pins the text and the order of the prefixes under which progress is saved. A table pairs the
 * address of each key with its expected text, and one loop holds Keys::All() against it, entry by
 * entry. A further test checks that the prefixes differ and form valid identifiers once a name is
 * appended. A changed text would leave the values already saved on devices unread, so an odd
 * spelling has to stay.
 */
#include "progress/Keys.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/SaveStore.h"

namespace progress {
namespace {

struct Prefix {
    const std::string* field;
    const char* text;
};

// The stored texts exactly as players' devices hold them, in declaration order.
const Prefix expected[] = {
    {&Keys::SettingsSound, "SettingsSound_"},
    {&Keys::SettingsMusic, "SettingsMusic_"},
    {&Keys::SettingsVibro, "SettingsVibro_"},
    {&Keys::TotalLevel, "total_level_"},
    {&Keys::LevelStars, "level_stars_"},
    {&Keys::CurrentLevel, "current_leve_"},
    {&Keys::PlayerLevel, "player_level_"},
    {&Keys::CurrentScores, "current_scores_"},
    {&Keys::TotalCoins, "total_coins_"},
    {&Keys::TotalSkillCharges, "TotalSkillCharges_"},
    {&Keys::RewardStreak, "reward_streak_"},
    {&Keys::RewardLastClaimTime, "reward_last_claim_time_"},
    {&Keys::DeckCard, "deckCard_"},
    {&Keys::InventoryCard, "inventoryCard_"},
    {&Keys::InventorySlotLock, "inventorySlotLock_"},
    {&Keys::FirstInventoryOpen, "firstInventoryOpen_"},
    {&Keys::CharacterHealth, "character_health_"},
    {&Keys::CharacterArmor, "character_armor_"},
    {&Keys::CharacterDamage, "character_damage_"},
    {&Keys::CharacterExperience, "character_experience_"},
    {&Keys::CharacterLevel, "character_level_"},
    {&Keys::CharacterNeedLevelUP, "character_need_lvlup_"},
    {&Keys::SkillLevel, "skill_level_"},
    {&Keys::SkillChance, "skill_chance_"},
    {&Keys::CollectionCardNumber, "CollectionCardNumber_"},
    {&Keys::CollectionCardPercentage, "CollectionCardPercentage_"},
    {&Keys::TutorialStepNumber, "TutorialStepNumber_"},
    {&Keys::TutorialDopStepCompleted, "TutorialDopStepCompleted_"},
};

TEST(Keys, TableHoldsTheTwentyEightPrefixesInOrder) {
    const auto& all = Keys::All();
    // The loop below indexes the expected table by the size of the other one, so unequal sizes
    // must end the test first.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        // Compares addresses, not texts: the entry has to be the very key object declared under
        // that name.
        EXPECT_EQ(all[i], expected[i].field);
        EXPECT_EQ(*expected[i].field, expected[i].text);
    }
}

// The text has no second l before the underscore, and existing saves are found only under that
// spelling.
TEST(Keys, LayoutIndexPrefixKeepsItsSpelling) { EXPECT_EQ(Keys::CurrentLevel, "current_leve_"); }

TEST(Keys, PrefixesAreDistinctAndUsableAsSaveIdentifiers) {
    std::set<std::string> seen;
    for (const std::string* prefix : Keys::All()) {
        // insert reports false in second when the text was in the set already, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(*prefix).second) << *prefix;
        EXPECT_TRUE(platform::SaveStore::IsValidIdentifier(*prefix + "Sir Bolt")) << *prefix;
    }
}

}  // namespace

}  // namespace progress
