/*
 * Runs small system programs as children and checks the line pipes, the time limits, the exit
 * results and the program search. Each test starts its own child, so none depends on another.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(ChildProcess, EchoesLinesThroughPipes) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("cat", {}));
    EXPECT_TRUE(child.IsRunning());
    ASSERT_TRUE(child.WriteLine("hello engine"));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, 2000));
    EXPECT_EQ(line, "hello engine");
    // cat ends by itself when its input closes, so its own exit code 0 comes back.
    EXPECT_EQ(child.End(), 0);
    EXPECT_FALSE(child.IsRunning());
}

TEST(ChildProcess, PassesArgumentsAndReportsEndOfOutput) {
    plat::ChildProcess child;
    // The doubled backslash hands printf a backslash and an n, which printf itself turns into the
    // line end.
    ASSERT_TRUE(child.Start("printf", {"%s\\n%s", "one", "two"}));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, 2000));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(child.ReadLine(line, 2000));
    EXPECT_EQ(line, "two"); // a last line without line end still counts
    EXPECT_FALSE(child.ReadLine(line, 200));
}

TEST(ChildProcess, ReadTimesOutOnSilentChild) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("sleep", {"5"}));
    std::string line;
    EXPECT_FALSE(child.ReadLine(line, 100));
    // A child that ignores its closed input is terminated.
    EXPECT_EQ(child.End(), -1);
}

TEST(ChildProcess, WriteToExitedChildFailsWithoutSignal) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("true", {}));
    std::string line;
    // The program true prints nothing, so the read meets the end of the output.
    EXPECT_FALSE(child.ReadLine(line, 2000));
    // The child's exit may still be under way: keep writing until the pipe reports it.
    bool wrote = true;
    // At most 200 rounds with pauses of 5 ms, about one second.
    for (int i = 0; i < 200 && wrote; ++i) {
        wrote = child.WriteLine("anyone there?");
        if (wrote)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(wrote);
}

TEST(ChildProcess, MissingProgramDoesNotStart) {
    plat::ChildProcess child;
    EXPECT_FALSE(child.Start("/nonexistent/program", {}));
    EXPECT_FALSE(child.IsRunning());
    // An empty path means not found.
    EXPECT_EQ(plat::FindProgram("no-such-program-here", {}), "");
    EXPECT_NE(plat::FindProgram("sh", {}), "");
}

} // namespace
