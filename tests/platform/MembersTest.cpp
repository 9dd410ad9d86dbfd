/*
 * Checks that describing a behaviour for one named member calls that member's getter alone, while
 * a description without a name gathers them all, in the order the macro lists them.
 */
#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Members.h"

namespace {

using platform::Members;

// Counts how often each of its members is read.
class Counted : public platform::Behaviour {
    DECK_BEHAVIOUR(Counted, Behaviour)
public:
    void DescribeMembers(Members& members) const override;
    // The comma operator counts the read, then yields 7; the counter is mutable because getters
    // are const.
    int Health() const { return ++healthReads, 7; }
    int Armor() const { return ++armorReads, 3; }
    mutable int healthReads = 0;
    mutable int armorReads = 0;
};

DECK_MEMBERS(Counted, DECK_PROPERTY(Health), DECK_PROPERTY(Armor))

TEST(Members, ALookupOfOneMemberReadsOnlyThatOne) {
    Counted counted;
    Members one("Armor");
    counted.DescribeMembers(one);
    ASSERT_TRUE(one.Find("Armor"));
    EXPECT_EQ(*one.Find("Armor"), 3);
    EXPECT_FALSE(one.Find("Health"));
    EXPECT_EQ(counted.armorReads, 1);
    EXPECT_EQ(counted.healthReads, 0);

    Members all;
    counted.DescribeMembers(all);
    EXPECT_EQ(all.ToJson().dump(), R"({"Health":7,"Armor":3})");
}

}  // namespace
