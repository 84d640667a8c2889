// The walk over a copy of a list's selected games, and the entries of a number array read by
// index with 0 outside it.
#include "app/dbwindow/arraygameiterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The walk visits its copy's numbers in order and ends after the last, reading 0 there; a
// later change of the numbers does not reach it; a walk without numbers ends at once.
TEST(ArrayGameIteratorTest, WalksACopyAndEndsAfterTheLast) {
    SortedLONGArr numbers;
    for (const int n : {7, 3, 9})
        numbers.Append(n);
    ArrayGameIterator walk(&numbers);
    numbers.Append(11);
    std::vector<int> seen;
    for (walk.Reset(); !walk.AtEnd(); walk.Next())
        seen.push_back(walk.Current());
    EXPECT_EQ(seen, (std::vector<int>{7, 3, 9}));
    EXPECT_EQ(walk.Current(), 0);
    walk.Reset();
    walk.Next();
    walk.Next();
    EXPECT_FALSE(walk.AtEnd()) << "at the last number";
    EXPECT_EQ(walk.Current(), 9);

    ArrayGameIterator none(nullptr);
    EXPECT_TRUE(none.AtEnd());
    EXPECT_EQ(none.Current(), 0);
}

// An index reads its entry from the first to the last, and 0 on both sides outside them.
TEST(ArrayGameIteratorTest, ValueAtReadsInsideTheArrayOnly) {
    SortedLONGArr numbers;
    for (const int n : {5, 8, 13})
        numbers.Append(n);
    const struct {
        int index;
        int value;
    } kReads[] = {{-1, 0}, {0, 5}, {1, 8}, {2, 13}, {3, 0}};
    for (const auto& read : kReads)
        EXPECT_EQ(ValueAt(numbers, read.index), read.value) << read.index;
    EXPECT_EQ(ValueAt(SortedLONGArr(), 0), 0);
}

} // namespace
