// The wait library on the walks' fast clock: the cases of FastClockWaits run in a child of this
// program on the clock ten times as fast, through std::condition_variable's waits on the steady
// clock (libstdc++ waits through pthread_cond_clockwait), as the program waits.
#include "common/testing/fastclockrun.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The machine's own monotonic clock: a system call, which libfaketime does not reach.
std::chrono::nanoseconds MachineNow() {
    timespec now{};
    syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// A condition variable and what it waits for.
struct Waiting {
    std::mutex guard;
    std::condition_variable changed;
    bool set = false;
};

// The cases run only in the child, on the fast clock.
class FastClockWaits : public testing::Test {
protected:
    void SetUp() override {
        if (!ardenix_testing::IsFastClockChild())
            GTEST_SKIP() << "runs in a child on the fast clock (OnTheFastClock.*)";
    }
};

// A wait of 5 s that nothing ends ends by its time: not before it on the program's clock, and
// in a tenth of it on the machine's (its own clock would take the full 5 s, the C library's
// wait decades).
TEST_F(FastClockWaits, AWaitThatNothingEndsEndsByItsTimeInATenthOfIt) {
    constexpr auto kWait = 5s;
    Waiting waiting;
    std::unique_lock<std::mutex> hold(waiting.guard);
    const auto machineStart = MachineNow();
    const auto deadline = Clock::now() + kWait;
    const bool set = waiting.changed.wait_until(hold, deadline, [&] { return waiting.set; });
    const auto machineTaken = MachineNow() - machineStart;
    EXPECT_FALSE(set);
    EXPECT_GE(Clock::now(), deadline);
    // libfaketime's conversion to the machine's clock rounds to the microsecond.
    EXPECT_GE(machineTaken, kWait / 10 - 1ms);
    EXPECT_LT(machineTaken, kWait);
}

// A wait of an hour whose event comes first ends at the event (the hour would outlast the
// child's ceiling even on the fast clock).
TEST_F(FastClockWaits, AWaitWhoseEventComesFirstEndsAtTheEvent) {
    Waiting waiting;
    std::unique_lock<std::mutex> hold(waiting.guard);
    const auto deadline = Clock::now() + 1h;
    // The setter takes the lock only once the wait below has let it go.
    std::thread setter([&] {
        const std::lock_guard<std::mutex> setting(waiting.guard);
        waiting.set = true;
        waiting.changed.notify_one();
    });
    const bool set = waiting.changed.wait_until(hold, deadline, [&] { return waiting.set; });
    hold.unlock();
    setter.join();
    EXPECT_TRUE(set);
    EXPECT_LT(Clock::now(), deadline);
}

TEST(OnTheFastClock, AWaitEndsByItsTimeOrAtItsEventWhicheverComesFirst) {
    ASSERT_TRUE(std::filesystem::exists(ardenix_testing::kFastClockLibrary))
        << "install the package faketime";
    const ardenix_testing::FastClockRun run = ardenix_testing::RunOnTheFastClock(
        "FastClockWaits.*", ardenix_testing::TimedWaits::EndByTheirTime);
    ASSERT_TRUE(run.ended) << "a wait on the fast clock outlasted its time";
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
