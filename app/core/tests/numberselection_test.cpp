/*
 * Walks a selection of numbers, given as a range or as a list, through the same First, Next and
 * IsValid calls. First or Next fetches a number, and IsValid then tells whether it counts.
 */
#include "app/core/data/numberselection.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberSelection, RangeWalksEveryNumber) {
    NumberSelection selection;
    selection.SetRange(5, 7);
    EXPECT_EQ(selection.GetSize(), 3);
    std::vector<std::int32_t> seen;
    for (std::int32_t n = selection.First(); selection.IsValid(); n = selection.Next()) {
        EXPECT_EQ(selection.GetOrdinal(), static_cast<std::int32_t>(seen.size()));
        seen.push_back(n);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{5, 6, 7}));
}

TEST(NumberSelection, ListWalksItsEntriesAndEmptyListYieldsDefaultOnce) {
    const std::vector<std::int32_t> list{2, 9, 40};
    NumberSelection selection;
    selection.SetList(&list);
    EXPECT_EQ(selection.GetSize(), 3);
    EXPECT_EQ(selection.First(), 2);
    EXPECT_EQ(selection.Next(), 9);
    EXPECT_EQ(selection.GetOrdinal(), 1);
    EXPECT_EQ(selection.Next(), 40);
    EXPECT_TRUE(selection.IsValid());
    // Stepping past the last entry returns 0, which could also be a real entry; only IsValid tells
    // the end.
    EXPECT_EQ(selection.Next(), 0);
    EXPECT_FALSE(selection.IsValid());

    const std::vector<std::int32_t> empty;
    selection.SetList(&empty);
    EXPECT_EQ(selection.First(), 0);
    EXPECT_FALSE(selection.IsValid());
}

} // namespace
