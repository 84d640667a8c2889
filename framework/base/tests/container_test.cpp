/*
 * Checks an ordered sequence of object pointers kept in a linked list of blocks, and a table that
 * pairs unsigned keys with objects and is walked in key order. Blocks of four objects make splits
 * and block removals happen after a handful of calls. Filled builds the usual starting state,
 * Contents reads the order by position and Blocks reads the layout through the links. Much of the
 * checking concerns the cursor: edits, seeks and size changes must leave it on a known object.
 */
#include "framework/base/container.h"
#include "framework/base/table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Distinct fake object pointers 1, 2, 3, ...; a container never dereferences them.
void* Obj(std::uintptr_t n) {
    return reinterpret_cast<void*>(n);
}

// Reads by position instead of First and Next, so the cursor stays where it is and null entries
// are kept. GetCntObject gives null for a null entry and for a position past the end alike, hence
// the bound by Count.
std::vector<std::uintptr_t> Contents(const Container& c) {
    std::vector<std::uintptr_t> out;
    for (std::uint32_t pos = 0; pos < c.Count(); ++pos)
        out.push_back(reinterpret_cast<std::uintptr_t>(c.GetCntObject(pos)));
    return out;
}

// Reads only the first count slots of a block, since its array (size) can be larger than its
// contents.
std::vector<std::vector<std::uintptr_t>> Blocks(const Container& c) {
    std::vector<std::vector<std::uintptr_t>> out;
    for (const CBlock* b = c.FirstBlock(); b; b = b->next) {
        out.emplace_back();
        for (int i = 0; i < b->count; ++i)
            out.back().push_back(reinterpret_cast<std::uintptr_t>(b->slots[i]));
    }
    return out;
}

// EntryNotFound as a position means append. Blocks fill in turn, so five objects with the default
// block size give {1,2,3,4} {5}.
Container Filled(int n, std::uint16_t blockSize = 4) {
    Container c(blockSize, 4, 4);
    for (int i = 1; i <= n; ++i)
        c.Insert(Obj(i), EntryNotFound);
    return c;
}

// The first three values are what the constructor is asked for, the want values what the container
// reports after adjusting them.
struct SettingsCase {
    std::uint16_t blockSize, initSize, reSize;
    std::uint16_t wantBlock, wantInit, wantRe;
};

class ContainerSettings : public testing::TestWithParam<SettingsCase> {};

// Settings are adjusted, not refused: a block size of 2 becomes 4, 20000 becomes 16368, and an
// initial size of 100 in blocks of 8 becomes 8.
TEST_P(ContainerSettings, AdjustsBlockSettings) {
    const auto& p = GetParam();
    Container c(p.blockSize, p.initSize, p.reSize);
    EXPECT_EQ(c.BlockSize(), p.wantBlock);
    EXPECT_EQ(c.InitSize(), p.wantInit);
    EXPECT_EQ(c.ReSize(), p.wantRe);
    EXPECT_EQ(c.Count(), 0u);
    EXPECT_EQ(c.FirstBlock()->size, p.wantInit);
}

INSTANTIATE_TEST_SUITE_P(
    Container, ContainerSettings,
    testing::Values(SettingsCase{2, 16, 16, 4, 4, 4}, SettingsCase{20000, 16, 16, 16368, 16, 16},
                    SettingsCase{10, 3, 4, 8, 4, 4}, SettingsCase{11, 4, 4, 10, 4, 4},
                    SettingsCase{1024, 16, 16, 1024, 16, 16},
                    SettingsCase{1024, 20, 16, 1024, 8, 16}, SettingsCase{8, 100, 0, 8, 8, 2}),
    [](const auto& info) {
        // GoogleTest needs unique names made of letters, digits and underscores; the two cases
        // with block size 1024 differ here by their initial size.
        return "Block" + std::to_string(info.param.blockSize) + "_Init" +
               std::to_string(info.param.initSize) + "_Resize" + std::to_string(info.param.reSize);
    });

TEST(Container, SplitsFullBlockAfterOrBefore) {
    Container c = Filled(4);
    EXPECT_EQ(Blocks(c), (std::vector<std::vector<std::uintptr_t>>{{1, 2, 3, 4}}));
    c.Insert(Obj(5), EntryNotFound);
    EXPECT_EQ(Blocks(c), (std::vector<std::vector<std::uintptr_t>>{{1, 2, 3, 4}, {5}}));
    // The u picks the overload that takes a position: Insert also accepts a pointer there, and a
    // plain 0 could be read as a null pointer. Inserting before a full block opens a new block in
    // front and moves none of its objects.
    c.Insert(Obj(9), 0u);
    EXPECT_EQ(Blocks(c), (std::vector<std::vector<std::uintptr_t>>{{9}, {1, 2, 3, 4}, {5}}));
    EXPECT_EQ(Contents(c), (std::vector<std::uintptr_t>{9, 1, 2, 3, 4, 5}));
}

// Position 3 is both the end of {1,3,4} and the start of {5}. The earlier block has a free slot,
// so the object goes there and {5} is left alone.
TEST(Container, InsertAtBlockBoundaryGoesToEarlierBlock) {
    Container c = Filled(5); // {1,2,3,4} {5}
    c.Remove(1u);            // {1,3,4} {5}
    c.Insert(Obj(7), 3u);
    EXPECT_EQ(Blocks(c), (std::vector<std::vector<std::uintptr_t>>{{1, 3, 4, 7}, {5}}));
}

TEST(Container, CursorStaysOnItsObject) {
    struct Case {
        const char* what;
        void (*change)(Container&);
    };
    const Case cases[] = {
        {"insert at 0", [](Container& c) { c.Insert(Obj(50), 0u); }},
        {"insert at cursor", [](Container& c) { c.Insert(Obj(50)); }},
        {"insert after cursor", [](Container& c) { c.Insert(Obj(50), 3u); }},
        {"split before",
         [](Container& c) {
             c.Insert(Obj(50), 1u);
             c.Insert(Obj(51), 1u);
         }},
        {"remove before", [](Container& c) { c.Remove(0u); }},
        {"remove after", [](Container& c) { c.Remove(3u); }},
    };
    for (const Case& k : cases) {
        // A fresh container for each case keeps one edit from shifting the positions of the next.
        Container c = Filled(4);
        ASSERT_EQ(c.Seek(2u), Obj(3));
        k.change(c);
        EXPECT_EQ(c.GetCurObject(), Obj(3)) << k.what;
        // The expected position is looked up because it depends on the edit: object 3 starts at 2,
        // moves to 3 after an insert before it and to 1 after a removal before it.
        EXPECT_EQ(c.GetCurPos(), c.GetPos(Obj(3))) << k.what;
    }
}

// Inserting 50 at position 3 gives 1, 2, 3, 50, 4. The cursor must change block and position
// together with object 4, and both neighbours must be reachable from there.
TEST(Container, CursorFollowsIntoNewBlockOnSplit) {
    Container c = Filled(4);
    c.Seek(3u); // object 4
    c.Insert(Obj(50), 3u);
    EXPECT_EQ(c.GetCurObject(), Obj(4));
    EXPECT_EQ(c.GetCurPos(), 4u);
    EXPECT_EQ(c.Next(), nullptr);
    EXPECT_EQ(c.Prev(), Obj(50));
}

TEST(Container, InsertIntoEmptyPutsCursorOnNewObject) {
    Container c(1024, 16, 16);
    c.Insert(Obj(1));
    EXPECT_EQ(c.GetCurObject(), Obj(1));
    EXPECT_EQ(c.GetCurPos(), 0u);
}

TEST(Container, WalksForwardAndBack) {
    Container c = Filled(10);
    std::vector<std::uintptr_t> forward;
    // Null ends the walk, so this loop suits only containers without null entries. Ten objects in
    // blocks of four make it cross two block borders.
    for (void* p = c.First(); p; p = c.Next())
        forward.push_back(reinterpret_cast<std::uintptr_t>(p));
    EXPECT_EQ(forward, Contents(c));
    EXPECT_EQ(c.GetCurObject(), Obj(10)); // Next at the end keeps the cursor
    std::vector<std::uintptr_t> back;
    for (void* p = c.Last(); p; p = c.Prev())
        back.push_back(reinterpret_cast<std::uintptr_t>(p));
    EXPECT_EQ(back.size(), 10u);
    EXPECT_EQ(back.front(), 10u);
    EXPECT_EQ(c.GetCurObject(), Obj(1));
}

TEST(Container, EmptyContainerAnswersNone) {
    Container c(1024, 16, 16);
    EXPECT_EQ(c.First(), nullptr);
    EXPECT_EQ(c.Last(), nullptr);
    EXPECT_EQ(c.Next(), nullptr);
    EXPECT_EQ(c.Prev(), nullptr);
    EXPECT_EQ(c.GetCurObject(), nullptr);
    EXPECT_EQ(c.GetCurPos(), EntryNotFound);
    EXPECT_EQ(c.Remove(), nullptr);
    EXPECT_EQ(c.Replace(Obj(1)), nullptr);
    EXPECT_EQ(c.Seek(5u), nullptr);
}

TEST(Container, SeekClampsAndFindsPointers) {
    Container c = Filled(10);
    EXPECT_EQ(c.Seek(1000u), Obj(10));
    EXPECT_EQ(c.GetCurPos(), 9u);
    EXPECT_EQ(c.Seek(Obj(4)), Obj(4));
    EXPECT_EQ(c.GetCurPos(), 3u);
    // A pointer that is not found leaves the cursor alone, whereas a position past the end moves
    // it to the last object.
    EXPECT_EQ(c.Seek(Obj(99)), nullptr);
    EXPECT_EQ(c.GetCurPos(), 3u);
}

// Valid positions are 0 to 9, so 10 is the first one refused. An insert before an object that is
// not held does nothing; it does not fall back to appending.
TEST(Container, OutOfRangeAndMissingChangeNothing) {
    Container c = Filled(10);
    const Container before = c;
    EXPECT_EQ(c.Remove(10u), nullptr);
    EXPECT_EQ(c.Remove(Obj(99)), nullptr);
    EXPECT_EQ(c.Replace(Obj(5), 10u), nullptr);
    EXPECT_EQ(c.Replace(Obj(5), Obj(99)), nullptr);
    c.Insert(Obj(5), Obj(99));
    EXPECT_EQ(c.GetPos(Obj(99)), EntryNotFound);
    EXPECT_EQ(c.GetCntObject(10), nullptr);
    EXPECT_EQ(c.GetObjectPtr(10), nullptr);
    EXPECT_TRUE(c == before);
}

TEST(Container, InsertBeforeRemoveAndReplace) {
    Container c = Filled(5);
    c.Insert(Obj(9), Obj(3));
    EXPECT_EQ(Contents(c), (std::vector<std::uintptr_t>{1, 2, 9, 3, 4, 5}));
    // For an insert, unlike Remove and Replace, a position past the end is accepted and appends.
    c.Insert(Obj(8), 100u);
    EXPECT_EQ(c.GetCntObject(6), Obj(8));
    EXPECT_EQ(c.Remove(Obj(9)), Obj(9));
    EXPECT_EQ(c.Replace(Obj(7), 0u), Obj(1));
    EXPECT_EQ(c.Replace(Obj(6), Obj(2)), Obj(2));
    *c.GetObjectPtr(2) = Obj(30);
    EXPECT_EQ(Contents(c), (std::vector<std::uintptr_t>{7, 6, 30, 4, 5, 8}));
    c.Seek(Obj(7));
    EXPECT_EQ(c.Remove(), Obj(7));
    EXPECT_EQ(c.GetCurObject(), Obj(6)); // the cursor's index now holds the next object
}

TEST(Container, RemovingBlocksMovesCursorToNeighbour) {
    Container c = Filled(5); // {1,2,3,4} {5}
    c.Last();
    EXPECT_EQ(c.Remove(), Obj(5)); // last block freed, cursor to previous block's last
    EXPECT_EQ(c.GetCurObject(), Obj(4));
    EXPECT_EQ(Blocks(c).size(), 1u);
    c.Seek(3u);
    EXPECT_EQ(c.Remove(), Obj(4)); // last of its block: moves back
    EXPECT_EQ(c.GetCurObject(), Obj(3));
    // Emptying the container takes the cursor away; the insert that follows has to set it again.
    while (c.Count() > 0)
        c.Remove(0u);
    EXPECT_EQ(c.GetCurObject(), nullptr);
    c.Insert(Obj(1));
    EXPECT_EQ(c.GetCurObject(), Obj(1));
}

TEST(Container, ShrinksBlockArrayInReSizeSteps) {
    Container c(16, 4, 4);
    for (int i = 1; i <= 12; ++i)
        c.Insert(Obj(i), EntryNotFound);
    // The array starts at 4 slots and grows by 4 twice to hold 12 objects.
    EXPECT_EQ(c.FirstBlock()->size, 12);
    for (int i = 0; i < 4; ++i)
        c.Remove(0u);
    EXPECT_EQ(c.FirstBlock()->size, 12);
    c.Remove(0u); // 8 = 12 - 4 - 4 / 4 + 1 objects before this removal: shrink by 4
    EXPECT_EQ(c.FirstBlock()->size, 8);
    EXPECT_EQ(c.FirstBlock()->count, 7);
    EXPECT_EQ(c.GetCntObject(0), Obj(6));
}

TEST(Container, FixedSizeConstructorAndChangeSize) {
    // This constructor creates entries at once: five nulls, with the cursor on the first.
    Container c(5u);
    EXPECT_EQ(c.Count(), 5u);
    EXPECT_EQ(Contents(c), (std::vector<std::uintptr_t>(5, 0)));
    EXPECT_EQ(c.GetCurPos(), 0u);
    EXPECT_EQ(c.ChangeSize(3), 5u);
    EXPECT_EQ(c.Count(), 3u);
    // ChangeSize returns the count before the change. The 40000 entries fill two blocks of 16368
    // and leave 7264 for a third.
    EXPECT_EQ(c.ChangeSize(40000), 3u);
    EXPECT_EQ(c.Count(), 40000u);
    const auto blocks = Blocks(c);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].size(), 16368u);
    EXPECT_EQ(blocks[1].size(), 16368u);
    EXPECT_EQ(blocks[2].size(), 40000u - 2 * 16368);
    EXPECT_EQ(c.GetCntObject(39999), nullptr);
    // A request for no entries still creates one.
    EXPECT_EQ(Container(0u).Count(), 1u);
}

// Position 65536 would become 0 if cut to 16 bits, so counts, lookups and seeks are checked on
// both sides of that limit.
TEST(Container, CountsBeyondSixteenBits) {
    Container c(1024, 16, 16);
    for (std::uintptr_t i = 1; i <= 70000; ++i)
        c.Insert(Obj(i), EntryNotFound);
    EXPECT_EQ(c.Count(), 70000u);
    EXPECT_EQ(c.GetCntObject(69999), Obj(70000));
    EXPECT_EQ(c.GetPos(Obj(65537)), 65536u);
    EXPECT_EQ(c.Seek(68000u), Obj(68001));
    EXPECT_EQ(c.GetCurPos(), 68000u);
}

// The new end falls inside the second block, so the third block goes and the second is cut from
// four objects to one.
TEST(Container, ShrinkingPutsCursorBeyondTheEndOnTheLastObject) {
    Container c = Filled(12);
    c.Seek(10u);
    c.ChangeSize(5);
    EXPECT_EQ(c.GetCurObject(), Obj(5));
    EXPECT_EQ(c.GetCurPos(), 4u);
    EXPECT_EQ(c.Next(), nullptr);
}

// A cursor on the first object cut off is beyond the new end as much as one further on; the
// last object kept and those before it keep the cursor.
TEST(Container, ShrinkingMovesOnlyACursorAtOrBeyondTheNewEnd) {
    struct CursorCase {
        std::uint32_t before;
        std::uint32_t after;
    };
    // Positions 4 to 6 lie in the block that is cut, 0 and 3 in the one left whole.
    for (const CursorCase& c : {CursorCase{6, 4}, CursorCase{5, 4}, CursorCase{4, 4},
                                CursorCase{3, 3}, CursorCase{0, 0}}) {
        Container container = Filled(12);
        container.Seek(c.before);
        container.ChangeSize(5);
        EXPECT_EQ(container.GetCurPos(), c.after) << "cursor on " << c.before;
        EXPECT_EQ(container.GetCurObject(), Obj(c.after + 1)) << "cursor on " << c.before;
    }
}

TEST(Container, ChangeSizeZeroEmpties) {
    Container c = Filled(6);
    EXPECT_EQ(c.ChangeSize(0), 6u);
    EXPECT_EQ(c.Count(), 0u);
    EXPECT_EQ(c.GetCurObject(), nullptr);
}

// The copy has the same block layout and cursor but its own blocks: replacing an entry in one, or
// clearing the other, does not show across.
TEST(Container, CopyKeepsBlocksAndCursor) {
    Container c = Filled(9);
    c.Seek(6u);
    Container copy(c);
    EXPECT_TRUE(copy == c);
    EXPECT_EQ(Blocks(copy), Blocks(c));
    EXPECT_EQ(copy.GetCurObject(), Obj(7));
    Container assigned(1024, 16, 16);
    assigned = c;
    EXPECT_EQ(assigned.GetCurPos(), 6u);
    assigned.Replace(Obj(40), 0u);
    EXPECT_TRUE(assigned != c);
    c.Clear();
    EXPECT_EQ(c.Count(), 0u);
    EXPECT_EQ(assigned.Count(), 9u);
}

TEST(Container, RandomEditsMatchAVector) {
    Container c(8, 4, 4);
    std::vector<std::uintptr_t> model;
    std::uint32_t seed = 12345;
    // The comma operator first advances the seed, then yields 16 of its middle bits, as the low
    // bits of such a generator repeat after few steps. The fixed seed makes each run the same.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int step = 0; step < 4000; ++step) {
        // The position may equal the size, which appends on an insert; the removal branch skips
        // that value.
        const std::uint32_t pos = model.empty() ? 0 : next() % (model.size() + 1);
        if (next() % 3 != 0 || model.empty()) {
            c.Insert(Obj(step + 1), pos);
            model.insert(model.begin() + pos, step + 1);
        } else if (pos < model.size()) {
            EXPECT_EQ(c.Remove(pos), Obj(model[pos]));
            model.erase(model.begin() + pos);
        }
    }
    EXPECT_EQ(Contents(c), model);
    std::uint32_t total = 0;
    for (const auto& b : Blocks(c)) {
        // Blocks that run empty must be unlinked, so none may show up here.
        EXPECT_FALSE(b.empty());
        EXPECT_LE(b.size(), 8u);
        total += static_cast<std::uint32_t>(b.size());
    }
    EXPECT_EQ(total, c.Count());
}

TEST(Table, WalksKeysInOrder) {
    Table t;
    EXPECT_EQ(t.Insert(7, Obj(70)), 1);
    EXPECT_EQ(t.Insert(3, Obj(30)), 1);
    EXPECT_EQ(t.Insert(9, Obj(90)), 1);
    // A key already present is refused with 0 and keeps its object, which is why Get(7) still
    // gives 70 below.
    EXPECT_EQ(t.Insert(7, Obj(71)), 0);
    EXPECT_EQ(t.Count(), 3u);
    std::vector<std::uint32_t> keys;
    for (void* p = t.First(); p; p = t.Next())
        keys.push_back(t.GetCurKey());
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{3, 7, 9}));
    EXPECT_EQ(t.GetCurObject(), Obj(90));
    EXPECT_EQ(t.Prev(), Obj(70));
    EXPECT_EQ(t.Last(), Obj(90));
    EXPECT_EQ(t.Get(7), Obj(70));
    EXPECT_EQ(t.Get(8), nullptr);
    EXPECT_EQ(t.IsKeyValid(3), 1);
    EXPECT_EQ(t.IsKeyValid(4), 0);
    EXPECT_EQ(t.GetKey(Obj(90)), 9u);
    EXPECT_EQ(t.GetKey(Obj(5)), EntryNotFound);
}

// Compared as signed numbers, 0x80000000 and 0xFFFFFFF0 would be negative and come before 5.
TEST(Table, KeysCompareAsUnsigned) {
    Table t;
    t.Insert(0xFFFFFFF0u, Obj(1));
    t.Insert(0x80000000u, Obj(2));
    t.Insert(5, Obj(3));
    EXPECT_EQ(t.First(), Obj(3));
    EXPECT_EQ(t.Next(), Obj(2));
    EXPECT_EQ(t.Next(), Obj(1));
    EXPECT_EQ(t.Get(0xFFFFFFF0u), Obj(1));
}

TEST(Table, RemoveReplaceAndSeek) {
    Table t;
    for (std::uint32_t k : {10u, 20u, 30u, 40u})
        t.Insert(k, Obj(k));
    EXPECT_EQ(t.Seek(30u), Obj(30));
    EXPECT_EQ(t.Replace(30, Obj(33)), Obj(30));
    EXPECT_EQ(t.Replace(31, Obj(33)), nullptr);
    EXPECT_EQ(t.Remove(30), Obj(33));
    EXPECT_EQ(t.Remove(30), nullptr);
    EXPECT_EQ(t.Count(), 3u);
    EXPECT_EQ(t.GetCurKey(), 40u); // cursor on the following pair
    EXPECT_EQ(t.Seek(Obj(20)), Obj(20));
    EXPECT_EQ(t.GetCurKey(), 20u);
    EXPECT_EQ(t.Seek(Obj(99)), nullptr);
    EXPECT_EQ(t.Seek(99u), nullptr);
    EXPECT_EQ(t.Remove(40), Obj(40));
    EXPECT_EQ(t.Seek(20u), Obj(20));
    // Key 20 is the last pair here, so with none following the cursor falls back to key 10.
    t.Remove(20);
    EXPECT_EQ(t.GetCurKey(), 10u);
    EXPECT_EQ(t.GetCurObject(), Obj(10));
    t.Clear();
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_EQ(t.First(), nullptr);
    EXPECT_EQ(t.GetCurKey(), EntryNotFound);
}

TEST(Table, LargeTablesSearchByHalving) {
    Table t(2, 2);
    std::vector<std::uint32_t> keys;
    // The factor 37 and the prime 101 give 30 distinct keys in mixed order: 0, 111, 222, 30 and so
    // on. All are multiples of 3, so k + 1 is never a key, and Obj(k + 1) is not null even for key
    // 0.
    for (std::uint32_t i = 0; i < 30; ++i)
        keys.push_back((i * 37) % 101 * 3);
    for (std::uint32_t k : keys)
        EXPECT_EQ(t.Insert(k, Obj(k + 1)), 1);
    EXPECT_EQ(t.Count(), 30u);
    for (std::uint32_t k : keys) {
        EXPECT_EQ(t.Get(k), Obj(k + 1));
        EXPECT_EQ(t.Insert(k, Obj(1)), 0);
        EXPECT_EQ(t.Get(k + 1), nullptr);
    }
    std::uint32_t previous = 0;
    int walked = 0;
    for (void* p = t.First(); p; p = t.Next(), ++walked) {
        // The first key is 0, equal to the starting value of previous, so the comparison begins
        // with the second pair.
        EXPECT_TRUE(walked == 0 || t.GetCurKey() > previous);
        previous = t.GetCurKey();
    }
    EXPECT_EQ(walked, 30);
}

TEST(Table, CopiesCompareEqual) {
    Table a;
    a.Insert(1, Obj(1));
    a.Insert(2, Obj(2));
    Table b(a);
    EXPECT_TRUE(a == b);
    // The keys stay equal and only one object differs, so equality has to cover the objects too.
    b.Replace(2, Obj(3));
    EXPECT_TRUE(a != b);
    b = a;
    EXPECT_TRUE(a == b);
}

} // namespace
