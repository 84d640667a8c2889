#include "app/core/events/pumpingwait.h"
#include "app/core/window/deferredcall.h"
#include "common/testing/generouswait.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/tests/pumping.h"
#include "app/core/window/tests/libraryglobals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The ceiling of the tests' waits, as the waits of the message loop count it.
constexpr auto kCeilingMs = static_cast<std::uint32_t>(ardenix_testing::kGenerousWaitMs);

class CallLog : public LinkHdl {
public:
    long OnCall(void* data) {
        ids.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)));
        when.push_back(Clock::now());
        return 0;
    }
    long OnIdle(void*) {
        ++idleRuns;
        return 0;
    }
    Link CallLink() { return Link(this, static_cast<Link::Function>(&CallLog::OnCall)); }

    std::vector<std::uint32_t> ids;
    std::vector<Clock::time_point> when;
    int idleRuns = 0;
};

class DeferredCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::DrainQueue();
        WaitPumpingMessages(0, false); // clears a wake left by an earlier test
    }
    void TearDown() override { coretest::DrainQueue(); }
    coretest::LibraryGlobals globals;
    CallLog log;
};

TEST_F(DeferredCallTest, ScheduledTwiceRunsOnceWithTheSecondIdAfterTheSecondDelay) {
    DeferredCall call;
    const auto start = Clock::now();
    call.Schedule(log.CallLink(), 1, 300);
    // Time passes without a message being dispatched, so the first call cannot run before the
    // second schedule replaces it, however slow the machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    call.Schedule(log.CallLink(), 2, 40);
    EXPECT_TRUE(call.IsPending());
    ASSERT_TRUE(coretest::PumpUntil([&] { return !log.ids.empty(); }));
    coretest::PumpFor(350); // past the first call's time
    ASSERT_EQ(log.ids, (std::vector<std::uint32_t>{2}));
    EXPECT_GE(log.when[0] - start, std::chrono::milliseconds(48));
    EXPECT_FALSE(call.IsPending());
}

TEST_F(DeferredCallTest, CancelledOrDestroyedCallsNeverRun) {
    {
        DeferredCall destroyed;
        destroyed.Schedule(log.CallLink(), 3, 10);
    }
    DeferredCall cancelled;
    cancelled.Schedule(log.CallLink(), 4, 10);
    cancelled.Cancel();
    coretest::PumpFor(40);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(DeferredCallTest, TimeoutFlagClearsItselfAfterItsTimeout) {
    TimeoutFlag flag(20);
    EXPECT_FALSE(flag.IsSet());
    flag.Start();
    EXPECT_TRUE(flag.IsSet());
    EXPECT_TRUE(coretest::PumpUntil([&] { return !flag.IsSet(); }));
}

TEST_F(DeferredCallTest, WaitPumpingMessagesOfZeroReturnsAtOnceAndClearsTheWakeFlag) {
    WakeWaitingLoop();
    // At once: far below the ceiling, which only a wait that does not end would reach.
    EXPECT_LT(WaitPumpingMessages(0, false), kCeilingMs / 2);
    coretest::DrainQueue();
    // The flag is cleared, so a real wait now lasts its time.
    EXPECT_GE(WaitPumpingMessages(30, false), 30u);
}

TEST_F(DeferredCallTest, WaitPumpingMessagesDispatchesAndRunsIdleHandlers) {
    DeferredCall call;
    call.Schedule(log.CallLink(), 7, 10);
    HdlChain idle;
    idle.Add(Link(&log, static_cast<Link::Function>(&CallLog::OnIdle)), false);
    SetApplicationIdleHandlers(&idle);
    // The call falls due before the wait begins, so the wait's first round dispatches it even
    // when the machine is too loaded for a second round within the time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint32_t elapsed = WaitPumpingMessages(60, true);
    SetApplicationIdleHandlers(nullptr);
    EXPECT_GE(elapsed, 60u);
    EXPECT_EQ(log.ids, (std::vector<std::uint32_t>{7}));
    EXPECT_GT(log.idleRuns, 0);
}

// Set by a message that only a running wait dispatches.
std::atomic<bool> waitRunning{false};

plat::LRESULT MarkWaitRunning(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    waitRunning = true;
    return 0;
}

TEST_F(DeferredCallTest, WakeWaitingLoopFromAnotherThreadEndsTheWaitEarly) {
    // The waker counts its delay from a message the wait dispatches, so that on a loaded
    // machine the wake still comes while the wait runs and not before it begins.
    waitRunning = false;
    const plat::HWND marker = plat::CreateMessageWindow(&MarkWaitRunning);
    plat::PostMessage(marker, plat::WM_USER, 0, 0);
    std::thread waker([] {
        const auto deadline = Clock::now() + ardenix_testing::kGenerousWait;
        while (!waitRunning && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        WakeWaitingLoop();
    });
    const std::uint32_t elapsed = WaitPumpingMessages(2 * kCeilingMs, false);
    waker.join();
    plat::DestroyWindow(marker);
    EXPECT_TRUE(waitRunning);
    EXPECT_LT(elapsed, kCeilingMs);
    EXPECT_GE(elapsed, 20u);
}

TEST_F(DeferredCallTest, SleepOnEventDispatchesNothing) {
    DeferredCall call;
    call.Schedule(log.CallLink(), 9, 1);
    const auto start = Clock::now();
    SleepOnEvent(30);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_TRUE(log.ids.empty());
}

} // namespace
