// What a refused deck-slot purchase says: the coins still missing, in a sentence that counts them
// right.
#include <gtest/gtest.h>

#include <string>

#include "inventory/InventoryDeckSlot.h"

namespace {

struct MissingCase {
    int missing;
    const char* text;
};

class MissingCoinsTextTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingCoinsTextTest, SaysHowManyCoinsAreMissing) {
    EXPECT_EQ(inventory::InventoryDeckSlot::MissingCoinsText(GetParam().missing), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, MissingCoinsTextTest,
                         ::testing::Values(MissingCase{1, "Need 1 more coin"}, MissingCase{2, "Need 2 more coins"},
                                           MissingCase{240, "Need 240 more coins"}));

}  // namespace
