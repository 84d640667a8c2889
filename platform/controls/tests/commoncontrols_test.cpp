/*
 * Checks that CopyItemText cuts a text to the caller's buffer, ends it with a zero and writes
 * neither past the given size nor into a missing or empty buffer.
 */
#include "platform/controls/commoncontrols.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ItemTextCase {
    const char* name;
    std::string text;
    int size;
    std::string expected;
};

class CopyItemTextTable : public ::testing::TestWithParam<ItemTextCase> {};

// The buffer is one larger than the size handed over, so a write past the size shows.
TEST_P(CopyItemTextTable, CutsToTheBufferAndEndsWithAZero) {
    const ItemTextCase& c = GetParam();
    // For size 4 the buffer holds five characters: "Bis" and the zero fill the first four, and the
    // fifth must still be '#'.
    std::string buffer(static_cast<std::size_t>(c.size) + 1, '#');
    plat::CopyItemText(c.text, buffer.data(), c.size);
    EXPECT_EQ(std::string(buffer.c_str()), c.expected);
    EXPECT_EQ(buffer.back(), '#');
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CopyItemTextTable,
    ::testing::Values(ItemTextCase{"Fits", "Rook", 10, "Rook"},
                      ItemTextCase{"FitsExactlyWithTheZero", "Rook", 5, "Rook"},
                      ItemTextCase{"CutToSizeLessOne", "Bishop", 4, "Bis"},
                      ItemTextCase{"SizeOneGivesAnEmptyText", "Knight", 1, ""},
                      ItemTextCase{"EmptyText", "", 3, ""}),
    [](const ::testing::TestParamInfo<ItemTextCase>& info) { return info.param.name; });

TEST(CopyItemText, NoBufferOrNoRoomWritesNothing) {
    plat::CopyItemText("Queen", nullptr, 8);
    char untouched = '#';
    plat::CopyItemText("Queen", &untouched, 0);
    // A negative size has to count as no room; turned into an unsigned length it would be huge.
    plat::CopyItemText("Queen", &untouched, -3);
    EXPECT_EQ(untouched, '#');
}

} // namespace
