#include "platform/system/signalwatch.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// The signals a watch handed on, with a wait for them.
class CaughtSignals {
public:
    plat::SignalWatch::Handler Handler() {
        return [this](int signal) {
            const std::lock_guard lock(mutex_);
            signals_.push_back(signal);
            arrived_.notify_all();
        };
    }
    // Waits until `count` signals came (at most the tests' ceiling) and answers them.
    std::vector<int> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, ardenix_testing::kGenerousWait,
                          [&] { return signals_.size() >= count; });
        return signals_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<int> signals_;
};

// What the child process of the test does; its exit code tells the first step that went wrong.
int WatchSignalsOfTheProcess() {
    CaughtSignals caught;
    {
        const plat::SignalWatch watch(caught.Handler());
        if (!watch.IsActive())
            return 2;
        // Sent to the process, as a shell's kill or the session's end sends them.
        ::kill(::getpid(), SIGTERM);
        if (caught.WaitFor(1) != std::vector<int>{SIGTERM})
            return 3;
        ::kill(::getpid(), SIGINT);
        if (caught.WaitFor(2) != (std::vector<int>{SIGTERM, SIGINT}))
            return 4;
        // A pipe whose reader has gone answers a write with an error instead of ending the
        // process.
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return 5;
        ::close(pipeEnds[0]);
        const bool refused = ::write(pipeEnds[1], "x", 1) == -1 && errno == EPIPE;
        ::close(pipeEnds[1]);
        if (!refused)
            return 6;
    } // the watch ends here, its thread with it
    return 0;
}

// The signals must be blocked in every thread of the process, which only a process of the
// test's own has (the test program runs threads of its own), so the watch runs in a child.
TEST(SignalWatchDeathTest, TerminationSignalsReachTheHandlerAndAClosedPipeIsAnError) {
    EXPECT_EXIT(::_exit(WatchSignalsOfTheProcess()), ::testing::ExitedWithCode(0), "");
}

} // namespace
