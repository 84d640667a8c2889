#include "platform/system/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// How long a read waits for a line that comes: long, since a loaded machine may be slow to run
// the child; a test that passes gets its line at once.
constexpr int kLineTimeoutMs = 20000;

TEST(ChildProcess, EchoesLinesThroughPipes) {
    plat::ChildProcess child;
    // The child echoes one line and exits by itself, so its end does not depend on how soon
    // a loaded machine lets it see its input close.
    ASSERT_TRUE(child.Start("head", {"-n", "1"}));
    EXPECT_TRUE(child.IsRunning());
    ASSERT_TRUE(child.WriteLine("hello engine"));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
    EXPECT_EQ(line, "hello engine");
    EXPECT_EQ(child.End(), 0);
    EXPECT_FALSE(child.IsRunning());
}

TEST(ChildProcess, PassesArgumentsAndReportsEndOfOutput) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("printf", {"%s\\n%s", "one", "two"}));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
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
    EXPECT_FALSE(child.ReadLine(line, kLineTimeoutMs));
    // The child's exit may still be under way: keep writing until the pipe reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool wrote = true;
    while (wrote && std::chrono::steady_clock::now() < deadline) {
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
    EXPECT_EQ(plat::FindProgram("no-such-program-here", {}), "");
    EXPECT_NE(plat::FindProgram("sh", {}), "");
}

} // namespace

TEST(ChildProcessOptions, RunsInItsFolderInItsOwnGroupWithStderrForwarded) {
    plat::ChildProcess child;
    std::vector<std::string> errors;
    std::mutex errorsLock;
    plat::ChildStartOptions options;
    options.folder = "/tmp";
    options.ownProcessGroup = true;
    options.niceness = 10;
    options.onErrorLine = [&](const std::string& line) {
        std::lock_guard<std::mutex> hold(errorsLock);
        errors.push_back(line);
    };
    ASSERT_TRUE(child.Start(
        "sh", {"-c", "pwd; echo oops >&2; echo $(cut -d' ' -f5,19 /proc/$$/stat)"}, options));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
    EXPECT_EQ(line, "/tmp");
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
    EXPECT_EQ(line, std::to_string(child.GetProcessId()) + " 10");
    EXPECT_EQ(child.End(), 0);
    std::lock_guard<std::mutex> hold(errorsLock);
    EXPECT_EQ(errors, std::vector<std::string>{"oops"});
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    EXPECT_NE(std::string(folder), "/tmp");
}

TEST(ChildProcessOptions, KilledChildEndsOutputAndWritesFailWithoutSignal) {
    plat::ChildProcess child;
    plat::ChildStartOptions options;
    options.ownProcessGroup = true;
    ASSERT_TRUE(child.Start("sleep", {"30"}, options));
    EXPECT_TRUE(child.IsAlive());
    child.Kill();
    EXPECT_TRUE(child.WaitForExit(kLineTimeoutMs));
    EXPECT_FALSE(child.IsAlive());
    char buffer[16];
    EXPECT_EQ(child.ReadSome(buffer, sizeof buffer), 0);
    EXPECT_FALSE(child.Write("quit\n"));
    EXPECT_EQ(child.End(), -1);
}
