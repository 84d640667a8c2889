/*
 * Checks the list of paths that sounds are queued in: a capacity that Add respects and Append may
 * enlarge, and a cursor that Next moves towards the count. The tests fix the arithmetic of growth
 * and what assignment carries over.
 */
#include "app/sound/sounditem.h"

#include <gtest/gtest.h>

namespace {

// Add refuses paths beyond the capacity, so a larger count would be cut without notice.
SoundItem Filled(std::int16_t capacity, int count, const char* prefix = "p") {
    SoundItem item(capacity, 0);
    for (int i = 0; i < count; ++i)
        item.Add(prefix + std::to_string(i));
    return item;
}

TEST(SoundItem, AddStopsAtCapacityAndNextWalksTheCursor) {
    SoundItem item(2, SoundItem::PlayQueueBehind);
    EXPECT_TRUE(item.IsExhausted());
    EXPECT_TRUE(item.Add("a"));
    EXPECT_TRUE(item.Add("b"));
    EXPECT_FALSE(item.Add("c"));
    EXPECT_EQ(item.GetCount(), 2);
    EXPECT_EQ(item.Next(), "a");
    EXPECT_EQ(item.Next(), "b");
    EXPECT_TRUE(item.IsExhausted());
    EXPECT_EQ(item.Next(), "") << "past the end the cursor stays";
    // A cursor past the end is held at the count, here 2.
    item.SetCursor(7);
    EXPECT_EQ(item.GetCursor(), 2);
    item.Clear();
    EXPECT_EQ(item.GetCount(), 0);
    EXPECT_TRUE(item.IsExhausted());
}

// 100 + 8 paths do not fit, so the capacity becomes the 108 needed plus 5 spare.
TEST(SoundItem, AppendingEightPathsToAFullHundredGrowsItTo113) {
    SoundItem queue = Filled(100, 100);
    queue.Append(Filled(10, 8, "q"));
    EXPECT_EQ(queue.GetCapacity(), 113);
    EXPECT_EQ(queue.GetCount(), 108);
    EXPECT_EQ(queue.At(99), "p99");
    EXPECT_EQ(queue.At(100), "q0");
    EXPECT_EQ(queue.At(107), "q7");
}

// 92 + 8 is exactly 100 and does not grow; 93 + 8 is one too many and gives 106.
TEST(SoundItem, AppendingThatJustFitsKeepsTheCapacity) {
    SoundItem fits = Filled(100, 92);
    fits.Append(Filled(10, 8, "q"));
    EXPECT_EQ(fits.GetCapacity(), 100);
    EXPECT_EQ(fits.GetCount(), 100);
    EXPECT_EQ(fits.At(99), "q7");
    SoundItem oneMore = Filled(100, 93);
    oneMore.Append(Filled(10, 8, "q"));
    EXPECT_EQ(oneMore.GetCapacity(), 93 + 8 + 5);
    EXPECT_EQ(oneMore.GetCount(), 101);
    EXPECT_EQ(oneMore.At(100), "q7");
}

TEST(SoundItem, AssignmentTakesCapacityFlagsCursorAndPaths) {
    SoundItem source = Filled(10, 3);
    source.SetFlags(SoundItem::PlayAllowQueue);
    // Moves the cursor to 1, so the copy must go on with "p1", not "p0".
    source.Next();
    SoundItem target(100, 0);
    target = source;
    EXPECT_EQ(target.GetCapacity(), 10);
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target.GetCursor(), 1);
    EXPECT_TRUE(target.HasFlag(SoundItem::PlayAllowQueue));
    EXPECT_EQ(target.Next(), "p1");
    target.Grow(5);
    EXPECT_EQ(target.GetCapacity(), 10) << "a smaller capacity changes nothing";
}

} // namespace
