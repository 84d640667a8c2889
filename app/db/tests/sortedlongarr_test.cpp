/*
 * Checks an integer array that, despite its name, keeps the order of appending until a sort is
 * asked for. The helpers carry values in and out: one fills an array by appending, the other
 * copies its entries into a vector, so that order and duplicates can be compared exactly. The
 * cases cover capacity, indexes out of range, growth, sorting, removal and intersection.
 */
#include "app/db/files/sortedlongarr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> Entries(const SortedLONGArr& a) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < a.GetCount(); ++i)
        out.push_back(*a.At(i));
    return out;
}

SortedLONGArr Of(const std::vector<std::int32_t>& values) {
    SortedLONGArr a;
    for (const std::int32_t v : values)
        a.Append(v);
    return a;
}

TEST(SortedLONGArr, CountedConstructorReservesAtLeast32) {
    const struct {
        std::int32_t count;
        std::int32_t reserved;
    } cases[] = {{0, 32}, {5, 32}, {32, 32}, {40, 40}};
    // Requests below 32 are raised to 32 and larger ones kept, so 5 reserves 32 and 40 reserves
    // 40. Reserving adds no entries.
    for (const auto& c : cases) {
        const SortedLONGArr a(c.count);
        EXPECT_EQ(a.GetCapacity(), c.reserved) << c.count;
        EXPECT_EQ(a.GetCount(), 0);
        EXPECT_TRUE(a.IsEmpty());
    }
}

TEST(SortedLONGArr, OutOfRangeAccessHitsTheFallbackSlot) {
    SortedLONGArr a = Of({4, 5});
    EXPECT_EQ(*a.At(-1), 0);
    EXPECT_EQ(*a.At(2), 0);
    *a.At(2) = 99;
    // Out-of-range indexes share one writable slot, so the 99 stored through index 2 is read back
    // through -1, while the entries stay untouched. A copy's slot reads 0 again.
    EXPECT_EQ(*a.At(-1), 99);
    EXPECT_EQ(Entries(a), (std::vector<std::int32_t>{4, 5}));
    const SortedLONGArr copy(a);
    EXPECT_EQ(*copy.At(7), 0);
    EXPECT_EQ(Entries(copy), Entries(a));
}

TEST(SortedLONGArr, SetAtGrowsWithZerosAndIgnoresNegativeIndex) {
    SortedLONGArr a;
    // The value comes first and the index second: 7 goes to index 3, and the gap before it is
    // filled with zeros.
    EXPECT_EQ(a.SetAt(7, 3), 0);
    EXPECT_EQ(Entries(a), (std::vector<std::int32_t>{0, 0, 0, 7}));
    EXPECT_EQ(a.SetAt(8, -1), 0);
    EXPECT_EQ(Entries(a), (std::vector<std::int32_t>{0, 0, 0, 7}));
    a.SetAt(1, 0);
    EXPECT_EQ(Entries(a), (std::vector<std::int32_t>{1, 0, 0, 7}));
}

TEST(SortedLONGArr, SortingAndAppending) {
    SortedLONGArr a = Of({5, 3, 5, 1});
    SortedLONGArr sorted(a);
    sorted.Sort();
    EXPECT_EQ(Entries(sorted), (std::vector<std::int32_t>{1, 3, 5, 5}));
    a.SortUnique();
    EXPECT_EQ(Entries(a), (std::vector<std::int32_t>{1, 3, 5}));
    a.AppendAll(Of({-2, 9}));
    EXPECT_EQ(Entries(a), (std::vector<std::int32_t>{1, 3, 5, -2, 9}));
    // Appending an array to itself must stop at the original five entries although the source
    // grows meanwhile.
    a.AppendAll(a);
    EXPECT_EQ(a.GetCount(), 10);
}

TEST(SortedLONGArr, ContainsRemoveAndConsecutive) {
    SortedLONGArr a = Of({9, 2, 9, 4});
    EXPECT_TRUE(a.Contains(4));
    EXPECT_FALSE(a.Contains(3));
    // Both 9s go in one call, so the second call finds none and returns false.
    EXPECT_TRUE(a.Remove(9));
    EXPECT_EQ(Entries(a), (std::vector<std::int32_t>{2, 4}));
    EXPECT_FALSE(a.Remove(9));

    EXPECT_TRUE(Of({4, 5, 6}).IsConsecutiveRun());
    EXPECT_FALSE(Of({4, 6}).IsConsecutiveRun());
    // A run needs at least two entries.
    EXPECT_FALSE(Of({4}).IsConsecutiveRun());
    EXPECT_FALSE(SortedLONGArr().IsConsecutiveRun());
}

TEST(SortedLONGArr, IntersectKeepsTheOtherArraysOrder) {
    const SortedLONGArr a = Of({1, 3, 5, 7});
    const SortedLONGArr other = Of({7, 2, 3, 1});
    const auto both = a.Intersect(&other);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(Entries(*both), (std::vector<std::int32_t>{7, 3, 1}));
    EXPECT_GE(both->GetCapacity(), 32);
    // A null argument gives a null result, whereas an empty array gives an empty one.
    EXPECT_EQ(a.Intersect(nullptr), nullptr);
    const SortedLONGArr none;
    EXPECT_TRUE(a.Intersect(&none)->IsEmpty());
}

} // namespace
