// The transposition table: sizing, mate scores relative to the node, replacement.
#include <gtest/gtest.h>

#include "app/tactics/enginehashtable.h"

using namespace engine;

namespace {

TEST(EngineHashTable, SixteenMegabytesGiveTheDocumentedSizes) {
    EngineHashTable table;
    EXPECT_EQ(table.Size(16), 15);
    EXPECT_EQ(table.Entries(), 512u * 1024);
    EXPECT_EQ(table.evalEntries, 256u * 1024);
    EXPECT_EQ(table.sideEntries, 16u * 1024);
    EXPECT_EQ(table.Size(4), 15) << "budgets below 16 count as 16";
}

TEST(EngineHashTable, MateScoresBecomeRelativeToTheNode) {
    const HashEntry exact = EngineHashTable::MakeBound(1, -100, 32000, 31997, 3, 2, kNoMove, 0);
    EXPECT_EQ(exact.score, 31998);
    EXPECT_EQ(exact.depth, 60);
    EXPECT_EQ(exact.Bound(), kExact);
    EXPECT_EQ(EngineHashTable::ScoreFromTable(exact.score, 4), 31995);
    const HashEntry lower = EngineHashTable::MakeBound(1, -100, 200, 30500, 3, 2, kNoMove, 0);
    EXPECT_EQ(lower.score, 30000);
    EXPECT_EQ(lower.depth, 60);
    EXPECT_EQ(lower.Bound(), kLowerBound);
    const HashEntry upper = EngineHashTable::MakeBound(1, -100, 200, -31000, 3, 2, kNoMove, 0);
    EXPECT_EQ(upper.score, -30000);
    EXPECT_EQ(upper.Bound(), kUpperBound);
}

HashEntry EntryOf(std::uint32_t low, std::uint32_t high, int depth, int bound) {
    HashEntry e;
    e.keyLow = low;
    e.keyHigh = high;
    e.depth = static_cast<std::int16_t>(depth);
    e.flags = static_cast<std::uint8_t>(bound);
    e.score = depth * 10 + bound;
    return e;
}

std::uint64_t KeyOf(std::uint32_t low, std::uint32_t high) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

TEST(EngineHashTable, ReplacementKeepsDeeperAndExactEntriesOfTheGeneration) {
    EngineHashTable table;
    table.Size(16);
    HashEntry got;
    table.Store(EntryOf(1, 5, 6, kExact));
    // Same slot (high word 5), other key, shallower: dropped.
    table.Store(EntryOf(2, 5, 4, kExact));
    ASSERT_TRUE(table.Probe(KeyOf(1, 5), got));
    // Equal depth but not exact against an exact slot: dropped.
    table.Store(EntryOf(2, 5, 6, kLowerBound));
    EXPECT_TRUE(table.Probe(KeyOf(1, 5), got));
    // Equal depth and exact: replaces.
    table.Store(EntryOf(2, 5, 6, kExact));
    EXPECT_FALSE(table.Probe(KeyOf(1, 5), got));
    ASSERT_TRUE(table.Probe(KeyOf(2, 5), got));
    // The same position is always overwritten.
    table.Store(EntryOf(2, 5, 1, kUpperBound));
    ASSERT_TRUE(table.Probe(KeyOf(2, 5), got));
    EXPECT_EQ(got.depth, 1);
    // After a new search every older entry gives way.
    table.Store(EntryOf(3, 7, 9, kExact));
    table.NewSearch();
    table.Store(EntryOf(4, 7, 1, kUpperBound));
    EXPECT_TRUE(table.Probe(KeyOf(4, 7), got));
}

TEST(EngineHashTable, GenerationWrapsFromZeroTo127) {
    EngineHashTable table;
    table.Size(16);
    EXPECT_EQ(table.Generation(), 127);
    for (int i = 0; i < 128; ++i)
        table.NewSearch();
    EXPECT_EQ(table.Generation(), 127);
}

} // namespace
