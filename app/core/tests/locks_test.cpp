#include "app/core/threads/critseclock.h"
#include "app/core/threads/eventhandle.h"
#include "app/core/threads/spinlockguard.h"
#include "common/testing/fastclockrun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <latch>
#include <stdexcept>
#include <thread>

namespace {

TEST(CritSecLock, NestedGuardsOnOneThreadDoNotBlock) {
    CritSecLock lock;
    {
        CritSecGuard outer(lock, "outer");
        CritSecGuard inner(lock, "inner", "detail");
        EXPECT_EQ(lock.GetEntries(), 2);
    }
    EXPECT_EQ(lock.GetEntries(), 0);
    bool entered = false;
    std::thread other([&] {
        CritSecGuard guard(lock);
        entered = true;
    });
    other.join();
    EXPECT_TRUE(entered);
}

TEST(CritSecLock, TryEnterWaitsAndAnswersTrue) {
    CritSecLock lock;
    lock.Enter();
    bool answer = false;
    std::thread other([&] {
        answer = lock.TryEnter();
        lock.Leave();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lock.Leave();
    other.join();
    EXPECT_TRUE(answer);
    EXPECT_EQ(lock.GetEntries(), 0);
}

TEST(CritSecLock, KeepsItsName) {
    CritSecLock lock;
    EXPECT_EQ(lock.GetName(), "");
    lock.SetName("pool");
    EXPECT_EQ(lock.GetName(), "pool");
}

TEST(EventHandle, ManualResetStaysSignalledUntilReset) {
    EventHandle event;
    EXPECT_EQ(event.Wait(0), EventHandle::WaitTimeout);
    event.Set();
    EXPECT_EQ(event.Wait(0), EventHandle::WaitObject0);
    EXPECT_EQ(event.Wait(0), EventHandle::WaitObject0);
    event.Reset();
    EXPECT_EQ(event.Wait(10), EventHandle::WaitTimeout);
}

TEST(EventHandle, AutoResetLetsOneWaiterThrough) {
    EventHandle event;
    event.Create(false, true);
    EXPECT_EQ(event.Wait(0), EventHandle::WaitObject0);
    EXPECT_EQ(event.Wait(0), EventHandle::WaitTimeout);
}

TEST(EventHandle, WakesAWaiterOnAnotherThread) {
    EventHandle event;
    std::uint32_t result = 1;
    std::thread waiter([&] { result = event.Wait(EventHandle::Infinite); });
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    event.Set();
    waiter.join();
    EXPECT_EQ(result, EventHandle::WaitObject0);
}

TEST(EventHandle, ClosedEventFailsWaits) {
    EventHandle event;
    event.Close();
    event.Set();
    EXPECT_EQ(event.Wait(0), EventHandle::WaitFailed);
}

// The same on the walks' fast clock, where a wait's time-out passes ten times as fast: a wait
// for an event never set ends there by its time-out too, as it does on the machine's clock.
TEST(OnTheFastClock, AWaitForAnEventNeverSetEndsByItsTimeOut) {
    ASSERT_TRUE(std::filesystem::exists(ardenix_testing::kFastClockLibrary))
        << "install the package faketime";
    const ardenix_testing::FastClockRun run = ardenix_testing::RunOnTheFastClock(
        "EventHandle.*", ardenix_testing::TimedWaits::EndByTheirTime);
    ASSERT_TRUE(run.ended) << "a wait for an event never set outlasted its time-out";
    EXPECT_EQ(run.exitCode, 0);
}

TEST(SpinLockGuard, ExceptionLeavingTheScopeReleasesTheWord) {
    SpinWord word{0};
    try {
        SpinLockGuard guard(word);
        EXPECT_EQ(word.load(), 1u);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(word.load(), 0u);
}

// Two threads take a free word at the same moment: one holds it at once, the other returns only
// after the first stored 0, and the word reads 1 again while the second holds it.
TEST(SpinLockGuard, OfTwoThreadsAtOnceOneWinsAndTheOtherWaitsForTheRelease) {
    SpinWord word{0};
    std::atomic<int> holding{0};
    std::atomic<int> entered{0};
    std::atomic<bool> overlap{false};
    std::latch start(2);
    auto take = [&] {
        start.arrive_and_wait();
        SpinLock::Acquire(word);
        if (holding.fetch_add(1) != 0)
            overlap = true;
        const int order = entered.fetch_add(1);
        if (order == 0) {
            // The winner holds on while the loser is at the word; it has not got in.
            for (int i = 0; i < 1000; ++i) {
                std::this_thread::yield();
                if (entered.load() != 1)
                    overlap = true;
            }
        }
        EXPECT_EQ(word.load(), 1u);
        holding.fetch_sub(1);
        SpinLock::Release(word);
    };
    std::thread a(take);
    std::thread b(take);
    a.join();
    b.join();
    EXPECT_FALSE(overlap.load());
    EXPECT_EQ(entered.load(), 2);
    EXPECT_EQ(word.load(), 0u);
}

TEST(SpinLockGuard, TwoThreadsCountToTwoMillion) {
    SpinWord word{0};
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 1000000; ++i) {
            SpinLockGuard guard(word);
            ++counter;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 2000000);
}

} // namespace
