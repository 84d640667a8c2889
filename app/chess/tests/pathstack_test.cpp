// Position and path stacks with reused entries.
#include <gtest/gtest.h>

#include <memory>

#include "app/chess/classicalposition.h"
#include "app/chess/giveawayposition.h"
#include "app/chess/moveline.h"
#include "app/chess/pathstack.h"

namespace {

// Squares are numbered along the files: 33 = 4 * 8 + 1 is e2 and 35 = 4 * 8 + 3 is e4.
ClassicalPosition AfterE4() {
    ClassicalPosition position;
    position.DoMove(CompactMove(33, 35, 0, 0));
    return position;
}

TEST(PathStack, PushPopAndTheSharedEmptyEntry) {
    PathStack stack;
    // Reading an empty stack or an index past the end gives an entry with null pointers, so
    // callers can test the fields without checking the count first.
    EXPECT_EQ(stack.At(0).branchPosition, nullptr);
    EXPECT_EQ(stack.Top().lines, nullptr);
    ClassicalPosition start;
    LineList lines;
    ASSERT_EQ(stack.PushBranch(start, &lines, 2), 0);
    EXPECT_EQ(stack.GetCount(), 1);
    EXPECT_EQ(stack.Top().index, 2);
    EXPECT_EQ(stack.At(1).branchPosition, nullptr);

    // The target starts as a different position and the index as -1, so the checks below fail
    // unless PopBranch overwrites both.
    ClassicalPosition target = AfterE4();
    std::int32_t index = -1;
    LineList* outLines = nullptr;
    ASSERT_EQ(stack.PopBranch(target, index, outLines), 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(outLines, &lines);
    EXPECT_TRUE(target.IsEqual(start));
    // A return of 1 means there was nothing left to pop; 0 means success.
    EXPECT_EQ(stack.Pop(target), 1);
}

TEST(PathStack, PushAfterPopReusesTheEntry) {
    PathStack stack;
    ClassicalPosition start;
    stack.Push(start);
    // The address is kept across the pop: the next push must copy into the same position object,
    // not put a new one in its place.
    const Position* first = stack.Top().branchPosition;
    ClassicalPosition scratch;
    stack.Pop(scratch);
    const ClassicalPosition moved = AfterE4();
    stack.Push(moved);
    EXPECT_EQ(stack.Top().branchPosition, first);
    EXPECT_TRUE(stack.Top().branchPosition->IsEqual(moved));
}

TEST(PathStack, AssignAndEquals) {
    LineList lines;
    PathStack a;
    PathStack b;
    ClassicalPosition start;
    a.PushBranch(start, &lines, 1);
    a.PushBranch(AfterE4(), &lines, 0);
    b.Assign(a);
    EXPECT_TRUE(b.Equals(a));
    ClassicalPosition scratch;
    b.Pop(scratch);
    EXPECT_FALSE(b.Equals(a));
    // Depth, positions and line lists match again here; only the index differs, 3 against 0, and
    // that alone must make the stacks unequal.
    b.PushBranch(AfterE4(), &lines, 3);
    EXPECT_FALSE(b.Equals(a));
}

TEST(PositionStack, ReusesSlotsAcrossVariants) {
    PositionStack stack;
    EXPECT_EQ(stack.Top(), nullptr);
    ClassicalPosition start;
    stack.Push(start);
    ClassicalPosition scratch;
    stack.Pop(scratch);
    // The free slot last held a ClassicalPosition. Pushing another variant must change the slot's
    // type as well as its contents, or GetVariant and the pop into a GiveawayPosition would go
    // wrong.
    GiveawayPosition giveaway;
    giveaway.DoMove(CompactMove(33, 35, 0, 0));
    stack.Push(giveaway);
    ASSERT_NE(stack.Top(), nullptr);
    EXPECT_EQ(stack.Top()->GetVariant(), 1);
    GiveawayPosition back;
    EXPECT_EQ(stack.Pop(back), 0);
    EXPECT_TRUE(back.IsEqual(giveaway));
    EXPECT_EQ(stack.Pop(back), 1);
}

} // namespace
