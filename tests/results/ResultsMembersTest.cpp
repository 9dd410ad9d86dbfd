// The results' behaviours list every field and property under the game's names, for the
// automation runner's `get` and the debug view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Members.h"
#include "results/feedback/CoinsCounter.h"
#include "results/CollectCardPopup.h"
#include "results/CollectionCard.h"
#include "results/feedback/DamageShower.h"
#include "results/ExpCounter.h"
#include "results/LoseWindow.h"
#include "results/feedback/SkillsShower.h"
#include "results/UpgradeStatsPopup.h"
#include "results/WinDeck.h"
#include "results/WinWindow.h"

namespace results {
namespace {

// Checks the names under which the results' behaviours describe their members, and a few starting
// values. NamesOf lets a behaviour fill a Members list and keeps the names in the order All()
// gives them. The tests compare whole vectors, so a missing, extra, renamed or reordered member
// fails. The behaviours are created bare, without an engine, scene or node, so DescribeMembers has
// to cope with references that were never set.
std::vector<std::string> NamesOf(const platform::Behaviour& behaviour) {
    platform::Members members;
    behaviour.DescribeMembers(members);
    std::vector<std::string> names;
    for (const auto& [name, value] : members.All()) names.push_back(name);
    return names;
}

TEST(ResultsMembers, EveryBehaviourListsItsFieldsUnderTheGamesNames) {
    using Names = std::vector<std::string>;
    struct Case {
        std::unique_ptr<platform::Behaviour> behaviour;
        Names names;
    };
    // Filled by push_back because a Case owns its behaviour through a unique_ptr and cannot be
    // copied, which a braced list of cases would need.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<DamageShower>(),
                     Names{"_hpDamageTransform", "_takeDamageText", "_takeDamageFX", "_deathBlueFX", "_deathRedFX",
                           "_backTransform", "_hpBackDamageTransform", "_critDamageTransform",
                           "_critBackDamageTransform"}});
    cases.push_back({std::make_unique<SkillsShower>(), Names{"_nameText"}});
    // The same count appears twice on purpose, as the field "_currentCount" and as the property
    // "CurrentCount"; properties come after the fields.
    cases.push_back({std::make_unique<CoinsCounter>(), Names{"_countText", "_coinsImages", "_currentCount",
                                                             "_currentLevelCount", "CurrentCount", "CurrentLevelCount"}});
    cases.push_back({std::make_unique<ExpCounter>(),
                     Names{"_countText", "_winText", "_starsImages", "_currentCount", "CurrentCount"}});
    cases.push_back({std::make_unique<LoseWindow>(), Names{"_coinsText"}});
    cases.push_back({std::make_unique<UpgradeStatsPopup>(),
                     Names{"_rewardText", "_windowTransform", "_winWindow", "_buttons", "_currentCard",
                           "_currentCardNumber", "_cardsSequence"}});
    cases.push_back({std::make_unique<WinWindow>(),
                     Names{"_winDeck", "_gameDeck", "_collectCardPopup", "_rewardText", "_coinsText", "_buttonNext",
                           "_stars", "_starsPositions", "_isPopupOpened", "_isActivated"}});
    cases.push_back({std::make_unique<WinDeck>(), Names{"_allCardsSO", "_horizLayoutGroup", "_totalExpText",
                                                        "_expTextPrefab", "_levelUpPrefab", "_cards", "_experience"}});
    cases.push_back({std::make_unique<CollectCardPopup>(),
                     Names{"_collectionCardsPrefabs", "_lightImage", "_percentageText", "_buttonClaim", "_currentCard",
                           "_filledImage", "_currentCardNumber", "_currentPercentage"}});
    cases.push_back({std::make_unique<CollectionCard>(), Names{"_cardPrefab", "_filledImage", "FilledImage"}});
    // The type name in the message tells which behaviour failed, as all of them share this one
    // check.
    for (const Case& c : cases) EXPECT_EQ(NamesOf(*c.behaviour), c.names) << c.behaviour->TypeName();
}

TEST(ResultsMembers, RunTimeStateStartsAsTheGameSays) {
    platform::Members members;
    UpgradeStatsPopup popup;
    popup.DescribeMembers(members);
    // The number is the index of the last queued card: one card makes it 0, a second makes it 1,
    // and -1 means that none is waiting.
    EXPECT_EQ(*members.Find("_currentCardNumber"), -1);
    // An empty sequence must still be described as an empty array and an unset window as null, so
    // that a reader finds both names.
    EXPECT_EQ(*members.Find("_cardsSequence"), platform::MemberJson::array());
    EXPECT_EQ(*members.Find("_winWindow"), nullptr);
}

}  // namespace

}  // namespace results
