#include "app/db/libraries/knownslottable.h"

#include <gtest/gtest.h>

#include <cstdint>

// Hashes that share their low bits land on one entry: each still finds its own slot, and a
// hash remembered again answers the slot remembered last.
TEST(KnownSlotTable, HashesOnOneEntryFindTheirOwnSlots) {
    KnownSlotTable table;
    EXPECT_EQ(table.Find(7), -1);
    for (std::uint64_t i = 0; i < 40; ++i)
        table.Remember(7 + (i << 32), std::int32_t(i));
    for (std::uint64_t i = 0; i < 40; ++i)
        EXPECT_EQ(table.Find(7 + (i << 32)), std::int32_t(i)) << i;
    table.Remember(7, 99);
    EXPECT_EQ(table.Find(7), 99);
    EXPECT_EQ(table.Count(), 40u);
    EXPECT_EQ(table.Find(8), -1);
}

// The table grows past its first size and keeps what it held; past the hashes it remembers at
// most it starts again with the one remembered then.
TEST(KnownSlotTable, GrowsThenStartsAgainPastItsBound) {
    KnownSlotTable table;
    const std::uint64_t most = KnownSlotTable::kMostEntries;
    for (std::uint64_t h = 0; h < most; ++h)
        table.Remember(h * 0x9E3779B97F4A7C15ull, std::int32_t(h));
    EXPECT_EQ(table.Count(), most);
    EXPECT_EQ(table.Find(0), 0);
    EXPECT_EQ(table.Find((most - 1) * 0x9E3779B97F4A7C15ull), std::int32_t(most - 1));
    table.Remember(1, 5);
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Find(1), 5);
    EXPECT_EQ(table.Find(0x9E3779B97F4A7C15ull), -1);
}
