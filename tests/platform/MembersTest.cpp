/*
 * Checks how members are read by name and turned into JSON: a lookup of one name must call that
 * getter alone, and a float must come out as its shortest decimal, not as its widened binary
 * value.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Members.h"

namespace {

using platform::Members;

// Counts how often each of its members is read.
class Counted : public platform::Behaviour {
    DECK_BEHAVIOUR(Counted, Behaviour)
public:
    void DescribeMembers(Members& members) const override;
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
    // Find looks into what DescribeMembers has stored: after two calls for Armor the getter has
    // still run once.
    EXPECT_EQ(counted.armorReads, 1);
    EXPECT_EQ(counted.healthReads, 0);

    Members all;
    counted.DescribeMembers(all);
    EXPECT_EQ(all.ToJson().dump(), R"({"Health":7,"Armor":3})");
}

TEST(Members, AFloatIsTheNumberItsShortestTextReadsAs) {
    for (float value : {0.9f, 1.0f, -0.0f, 0.0f, -3.0f, 0.1f, 1e-45f, 16777215.0f, 16777216.0f, 3.4028235e38f,
                        123456.5f, 1e10f, -2.5e-3f}) {
        // 0.9f widened to double is about 0.89999998; its shortest text, 0.9, reads back as the
        // double 0.9, and that is the number wanted.
        const double shortest = std::stod(fmt::format("{}", value));
        const platform::MemberJson json = platform::FloatJson(value);
        EXPECT_EQ(json.get<double>(), shortest) << value;
        // -0.0 compares equal to 0.0, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(json.get<double>()), std::signbit(shortest)) << value;
    }
    EXPECT_TRUE(platform::FloatJson(std::nan("")).is_null());
}

}  // namespace
