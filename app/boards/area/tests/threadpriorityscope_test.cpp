// The raised priority of a board rebuild: saved and raised by the scope, put back once by
// Restore or at the scope's end, also when the scope is left by an exception.
#include "app/boards/area/threadpriorityscope.h"

#include "app/boards/board/threadpriority.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ThreadPriorityScope, RaisesAndRestoresOnceOnEveryExit) {
    UiThreadPriority::Set(UiThreadPriority::kNormal);
    {
        ThreadPriorityScope scope(UiThreadPriority::kHighest);
        EXPECT_EQ(UiThreadPriority::Get(), UiThreadPriority::kHighest);
        EXPECT_EQ(scope.GetSavedPriority(), UiThreadPriority::kNormal);
        scope.Restore();
        EXPECT_EQ(UiThreadPriority::Get(), UiThreadPriority::kNormal);
        // A priority set after Restore is the caller's: the scope's end leaves it.
        UiThreadPriority::Set(UiThreadPriority::kAboveNormal);
    }
    EXPECT_EQ(UiThreadPriority::Get(), UiThreadPriority::kAboveNormal);

    UiThreadPriority::Set(UiThreadPriority::kNormal);
    try {
        ThreadPriorityScope scope(UiThreadPriority::kHighest);
        throw std::runtime_error("rebuild failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(UiThreadPriority::Get(), UiThreadPriority::kNormal);
}

} // namespace
