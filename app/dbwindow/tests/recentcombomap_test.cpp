/*
 * Checks that a map built from one flag per recent entry translates item positions to entry
 * numbers and back, and answers -1 for whatever has no counterpart on the other side.
 */
#include "app/dbwindow/recentcombomap.h"

#include <gtest/gtest.h>

namespace {

// Entry 1 (before the current entry 3) is gone: item 2 shows entry 3, and entry 3 selects
// item 2, both ways.
TEST(RecentComboMapTest, LeftOutEntriesShiftTheItems) {
    const RecentComboMap map({true, false, true, true, false});
    EXPECT_EQ(map.GetItemCount(), 3);
    EXPECT_EQ(map.RecentOfItem(0), 0);
    EXPECT_EQ(map.RecentOfItem(1), 2);
    EXPECT_EQ(map.RecentOfItem(2), 3);
    // Three flags are set, so items run from 0 to 2 and 3 is the first position past the end.
    EXPECT_EQ(map.RecentOfItem(3), -1);
    EXPECT_EQ(map.RecentOfItem(-1), -1);
    EXPECT_EQ(map.ItemOfRecent(3), 2);
    EXPECT_EQ(map.ItemOfRecent(1), -1);
    EXPECT_EQ(map.ItemOfRecent(4), -1);
    for (int item = 0; item < map.GetItemCount(); ++item)
        EXPECT_EQ(map.ItemOfRecent(map.RecentOfItem(item)), item);
}

TEST(RecentComboMapTest, EmptyList) {
    const RecentComboMap map;
    EXPECT_EQ(map.GetItemCount(), 0);
    EXPECT_EQ(map.RecentOfItem(0), -1);
    EXPECT_EQ(map.ItemOfRecent(0), -1);
}

} // namespace
