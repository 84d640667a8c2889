#include "platform/system/process.h"

#include "common/testing/generouswait.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// How long a read waits for a line that comes: long, since a loaded machine may be slow to run
// the child; a test that passes gets its line at once.
constexpr int kLineTimeoutMs = ardenix_testing::kGenerousWaitMs;
// The seconds a child sleeps that only the test may end: twice the ceiling, so that however
// slowly a loaded machine runs the test, the child does not end by itself.
const std::string kSleepBeyondTheTest = std::to_string(
    2 * std::chrono::duration_cast<std::chrono::seconds>(ardenix_testing::kGenerousWait).count());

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

// A block larger than the input pipe holds reaches a child that reads it: the write waits while
// the pipe is full and goes on as soon as the child has taken some.
TEST(ChildProcess, ABlockLargerThanThePipeReachesAChildThatReadsIt) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("sh", {"-c", "head -c 1048576 >/dev/null && echo read"}));
    const std::string block(1 << 20, 'x');
    ASSERT_EQ(child.Write(block, kLineTimeoutMs), plat::WriteResult::kWritten);
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
    EXPECT_EQ(line, "read");
    EXPECT_EQ(child.End(), 0);
}

// A sleeping child is alive and does not exit within a short wait. Were it taken for gone, End
// would wait for it without end: the test then kills it, so that it fails at once.
TEST(ChildProcess, ASleepingChildIsAliveAndOutlastsAShortWait) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("sleep", {kSleepBeyondTheTest}));
    const bool alive = child.IsAlive();
    const bool exited = child.WaitForExit(100);
    EXPECT_TRUE(alive);
    EXPECT_FALSE(exited);
    if (!alive || exited)
        child.Kill();
    EXPECT_EQ(child.End(), -1);
}

TEST(ChildProcess, ReadTimesOutOnSilentChild) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("sleep", {kSleepBeyondTheTest}));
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
    // Once the child has exited its input has no reader: every write fails at once, without a
    // wait (the write of no time-out tells a closed pipe from a full one).
    ASSERT_TRUE(child.WaitForExit(kLineTimeoutMs));
    ASSERT_EQ(child.Write("anyone there?\n", 0), plat::WriteResult::kClosed);
    EXPECT_FALSE(child.WriteLine("anyone there?"));
}

// A child that never reads: its input pipe fills, and the write ends at its time-out instead
// of blocking for good.
TEST(ChildProcess, WriteToAChildThatDoesNotReadTimesOut) {
    plat::ChildProcess child;
    ASSERT_TRUE(child.Start("sleep", {kSleepBeyondTheTest}));
    const std::string block(1 << 20, 'x');
    EXPECT_EQ(child.Write(block, 100), plat::WriteResult::kTimedOut);
    EXPECT_EQ(child.Write(block, 0), plat::WriteResult::kTimedOut);
    EXPECT_EQ(child.End(), -1);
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
    // The child reads its niceness only after a line from here: the niceness is set once the
    // child runs, and a child that looked at once could see the value before it.
    ASSERT_TRUE(child.Start(
        "sh", {"-c", "read go; pwd; echo oops >&2; echo $(cut -d' ' -f5,19 /proc/$$/stat)"},
        options));
    ASSERT_TRUE(child.WriteLine("go"));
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

// True while the process exists and has not ended (a zombie waiting for its parent has).
bool ProcessRuns(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// A child that leads its group exits, leaving a process it started with the pipes open: it
// shows as exited, a read finds no output within its time-out and says so, and ending the
// child ends that process too, so nothing it started outlives it.
TEST(ChildProcessOptions, ExitWithTheOutputHeldOpenEndsWithTheGroup) {
    plat::ChildProcess child;
    plat::ChildStartOptions options;
    options.ownProcessGroup = true;
    ASSERT_TRUE(child.Start("sh", {"-c", "sleep " + kSleepBeyondTheTest + " & echo $!"}, options));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
    const int left = std::stoi(line);
    EXPECT_TRUE(child.WaitForExit(kLineTimeoutMs));
    EXPECT_FALSE(child.IsAlive());
    EXPECT_TRUE(ProcessRuns(left));
    char buffer[16];
    EXPECT_EQ(child.ReadSome(buffer, sizeof buffer, 50), plat::kReadTimedOut);
    EXPECT_EQ(child.End(), 0);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kLineTimeoutMs);
    while (ProcessRuns(left) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(ProcessRuns(left));
}

// A process the child started in a session of its own escapes the group and keeps the error
// pipe open: End still returns, within its grace times and the error reader's last wait.
TEST(ChildProcessOptions, EndReturnsWhileAProcessOutsideTheGroupHoldsTheErrorPipe) {
    plat::ChildProcess child;
    plat::ChildStartOptions options;
    options.ownProcessGroup = true;
    options.onErrorLine = [](const std::string&) {};
    // The process names itself once it is in its new session.
    ASSERT_TRUE(child.Start(
        "sh", {"-c", "setsid sh -c 'echo $$; exec sleep " + kSleepBeyondTheTest + "' &"}, options));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, kLineTimeoutMs));
    const int escaped = std::stoi(line);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(child.End(), 0);
    // Far below the escaped process's own end, which an End waiting on its pipe would wait for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, ardenix_testing::kGenerousWait);
    kill(escaped, SIGKILL);
}

TEST(ChildProcessOptions, KilledChildEndsOutputAndWritesFailWithoutSignal) {
    plat::ChildProcess child;
    plat::ChildStartOptions options;
    options.ownProcessGroup = true;
    ASSERT_TRUE(child.Start("sleep", {kSleepBeyondTheTest}, options));
    EXPECT_TRUE(child.IsAlive());
    child.Kill();
    EXPECT_TRUE(child.WaitForExit(kLineTimeoutMs));
    EXPECT_FALSE(child.IsAlive());
    char buffer[16];
    EXPECT_EQ(child.ReadSome(buffer, sizeof buffer, kLineTimeoutMs), 0);
    EXPECT_EQ(child.Write("quit\n", kLineTimeoutMs), plat::WriteResult::kClosed);
    EXPECT_EQ(child.End(), -1);
}
