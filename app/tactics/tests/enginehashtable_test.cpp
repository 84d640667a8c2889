// The transposition table: sizing, mate scores relative to the node, replacement.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// A score counts as a mate from 30001 on, either way: at 30000 it is stored as it is, with its
// depth; one beyond, a bound is cut to 30000 and an exact score made relative to the node, both
// kept as deep as the table goes.
TEST(EngineHashTable, MateScoresStartOneBeyondThirtyThousandEitherWay) {
    struct Case {
        const char* name;
        int alpha;
        int beta;
        int score;
        int stored;
        int depth;
        int bound;
    };
    for (const Case& c :
         {Case{"upper at the limit", -100, 200, -30000, -30000, 3, kUpperBound},
          Case{"upper beyond", -100, 200, -30001, -30000, 60, kUpperBound},
          Case{"lower at the limit", -100, 200, 30000, 30000, 3, kLowerBound},
          Case{"lower beyond", -100, 200, 30001, 30000, 60, kLowerBound},
          Case{"exact at the limit", -32000, 32000, 30000, 30000, 3, kExact},
          Case{"exact beyond", -32000, 32000, 30001, 30002, 60, kExact},
          Case{"exact at the negative limit", -32000, 32000, -30000, -30000, 3, kExact},
          Case{"exact beyond the negative limit", -32000, 32000, -30001, -30002, 60, kExact}}) {
        const HashEntry entry =
            EngineHashTable::MakeBound(1, c.alpha, c.beta, c.score, 3, 2, kNoMove, 0);
        EXPECT_EQ(entry.score, c.stored) << c.name;
        EXPECT_EQ(entry.depth, c.depth) << c.name;
        EXPECT_EQ(entry.Bound(), c.bound) << c.name;
    }
    for (const auto& [stored, read] : std::vector<std::pair<int, int>>{
             {30000, 30000}, {30001, 29998}, {-30000, -30000}, {-30001, -29998}})
        EXPECT_EQ(EngineHashTable::ScoreFromTable(stored, 4), read) << stored;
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
