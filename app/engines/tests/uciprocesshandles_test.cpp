#include "app/engines/uciprocesshandles.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

using ChessEngineUCI::UCIProcessHandles;

// A process that ignores the wait is killed and waited for; one that has ended is only waited for.
// The shell becomes the sleeping process, so no orphan holds the output open after the kill.
TEST(UCIProcessHandles, CloseEndsAProcessThatDoesNotQuit) {
    UCIProcessHandles hanging;
    ASSERT_TRUE(hanging.Start("/bin/sh", {"-c", "trap '' TERM; exec sleep 30"}));
    EXPECT_TRUE(hanging.IsAlive());
    hanging.Close(50);
    EXPECT_FALSE(hanging.IsAlive());

    UCIProcessHandles quitting;
    ASSERT_TRUE(quitting.Start("/bin/sh", {"-c", "exit 0"}));
    quitting.Close(ardenix_testing::kGenerousWaitMs);
    EXPECT_FALSE(quitting.IsAlive());
    EXPECT_EQ(quitting.End(), 0);
}

// A process that outlives the wait is asked to terminate before it is killed: one that ends on
// SIGTERM runs its own ending (here the shell's exit status 7).
TEST(UCIProcessHandles, CloseAsksAProcessToTerminateBeforeTheKill) {
    UCIProcessHandles hanging;
    ASSERT_TRUE(
        hanging.Start("/bin/sh", {"-c", "trap 'exit 7' TERM; while :; do sleep 0.05; done"}));
    hanging.Close(50);
    EXPECT_FALSE(hanging.IsAlive());
    EXPECT_EQ(hanging.End(), 7);
}

// Without any wait the kill and the wait for the exit still happen before Close answers: the
// process is gone however long the kernel takes to end it.
TEST(UCIProcessHandles, CloseWithoutAWaitStillReapsTheKilledProcess) {
    for (int round = 0; round < 5; ++round) {
        UCIProcessHandles hanging;
        ASSERT_TRUE(hanging.Start("/bin/sh", {"-c", "trap '' TERM; exec sleep 30"}));
        hanging.Close(0);
        EXPECT_FALSE(hanging.IsAlive());
    }
}

TEST(UCIProcessHandles, CloseWithoutAProcessDoesNothing) {
    UCIProcessHandles none;
    none.Close(5000);
    EXPECT_FALSE(none.IsAlive());
    EXPECT_EQ(none.GetProcessId(), 0);
}
