// The clock-input holder: two positions share one window, made once and closed at the second
// release; releasing a position that never acquired it changes nothing; a failed creation
// leaves the holder unchanged; the window knows the kernel it was made for.
#include "app/game/gamekernel/clockinputholder.h"

#include "app/game/gamekernel/mediaplayback.h"

#include <gtest/gtest.h>

namespace {

class CountingWindow : public ClockInputWindow {
public:
    void Close() override { ++closes; }
    int closes = 0;
};

class ClockInputHolderTest : public ::testing::Test {
protected:
    ClockInputWindow* Make() {
        ++made;
        return &window;
    }
    bool Acquire(int position) {
        return holder.Acquire(&kernel, position, [this] { return Make(); });
    }

    ClockInputHolder holder;
    CountingWindow window;
    int kernel = 0;
    int made = 0;
};

TEST_F(ClockInputHolderTest, TwoPositionsShareOneWindowClosedAtTheSecondRelease) {
    ASSERT_TRUE(Acquire(0));
    ASSERT_TRUE(Acquire(1));
    ASSERT_TRUE(Acquire(1));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(holder.Get(0), &window);
    holder.Release(0);
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(holder.Get(0), nullptr);
    EXPECT_TRUE(holder.IsOpenFor(1));
    holder.Release(1);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(holder.IsOpenFor(1));
    EXPECT_FALSE(holder.IsForKernel(&kernel));
}

TEST_F(ClockInputHolderTest, ReleasingAPositionThatNeverAcquiredChangesNothing) {
    ASSERT_TRUE(Acquire(0));
    holder.Release(1);
    holder.Release(5);
    EXPECT_TRUE(holder.IsOpenFor(0));
    EXPECT_EQ(window.closes, 0);
}

TEST_F(ClockInputHolderTest, AFailedCreationLeavesTheHolderUnchanged) {
    EXPECT_FALSE(holder.Acquire(&kernel, 0, [] { return nullptr; }));
    EXPECT_FALSE(holder.IsOpenFor(0));
    EXPECT_FALSE(holder.Acquire(&kernel, 2, [this] { return Make(); })) << "no third position";
    EXPECT_EQ(made, 0);
}

TEST_F(ClockInputHolderTest, TheWindowBelongsToTheKernelItWasMadeFor) {
    ASSERT_TRUE(Acquire(1));
    const int other = 0;
    EXPECT_TRUE(holder.IsForKernel(&kernel));
    EXPECT_FALSE(holder.IsForKernel(&other));
    holder.Reset();
    EXPECT_FALSE(holder.IsForKernel(&kernel));
    EXPECT_EQ(window.closes, 0) << "a window that closed itself is only forgotten";
}

} // namespace
