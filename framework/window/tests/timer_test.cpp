/*
 * Checks the timers by moving a clock by hand and calling the manager's Tick, so due times are
 * exact; only the last test runs on the platform's own timer and clock. The fixture publishes a
 * ZWData as the library globals, through which a started timer finds its manager. Handler records
 * the calls, and the fixture records the intervals asked of the platform timer. The timers are
 * locals of the tests, so they are gone before TearDown drops the manager.
 */
#include "framework/window/timer.h"

#include "framework/window/zwdata.h"
#include "platform/system/clock.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Counts the calls of its link and runs an optional action inside the handler.
struct Handler : LinkHdl {
    int calls = 0;
    bool activeDuringCall = true;
    std::function<void(Timer*)> action;

    long OnTimeout(void* argument) {
        auto* timer = static_cast<Timer*>(argument);
        ++calls;
        // The state is read before the action runs, because an action may start or stop the timer.
        // A restart from the handler therefore cannot hide that a one-shot timer was already
        // inactive when it was called.
        activeDuringCall = timer->IsActive();
        if (action)
            action(timer);
        return 0;
    }
    Link GetLink() { return Link(this, static_cast<Link::Function>(&Handler::OnTimeout)); }
};

// Library globals with a hand-driven clock and a recorded platform timer.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPZWData(&data);
        manager = &data.GetTimerManager();
        manager->SetClock([this] { return now.load(); });
        // The first function arms and records the interval, the second disarms and counts. No real
        // timer runs behind them, so a handler is called only when a test ticks.
        manager->SetPlatformTimer({[this](std::uint32_t interval) {
                                       intervals.push_back(interval);
                                       return std::uintptr_t{7};
                                   },
                                   [this](std::uintptr_t) { ++disarms; }});
    }
    void TearDown() override {
        // The manager goes while the global pointer still leads to data; the pointer is cleared
        // before data is destroyed with the fixture.
        data.timerManager.reset();
        SetPZWData(nullptr);
    }
    void TickAt(std::uint64_t time) {
        // The clock has to move first, since Tick decides by it which timers are due.
        now = time;
        manager->Tick();
    }

    ZWData data;
    TimerManager* manager = nullptr;
    std::atomic<std::uint64_t> now{0}; // read by timers started on other threads too
    std::vector<std::uint32_t> intervals;
    int disarms = 0;
};

TEST_F(TimerTest, OneShotFiresOnceInactiveDuringItsHandlerAndRestartsFromIt) {
    Handler handler;
    Timer timer;
    bool restart = true;
    handler.action = [&](Timer* t) {
        // Only the first call restarts the timer, at 500, which makes it due again at 1000. The
        // second call leaves it stopped, as the last two checks need.
        if (std::exchange(restart, false))
            t->Start();
    };
    timer.Start(handler.GetLink(), 500);
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(intervals, std::vector<std::uint32_t>{500});
    TickAt(499);
    EXPECT_EQ(handler.calls, 0);
    TickAt(500);
    EXPECT_EQ(handler.calls, 1);
    EXPECT_FALSE(handler.activeDuringCall);
    EXPECT_TRUE(timer.IsActive()); // restarted by its handler
    TickAt(999);
    EXPECT_EQ(handler.calls, 1);
    TickAt(1000);
    EXPECT_EQ(handler.calls, 2);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(manager->GetPlatformInterval(), 0u);
}

TEST_F(TimerTest, AutoTimerFiresFromTheMomentItLastFired) {
    Handler handler;
    AutoTimer timer;
    timer.Start(handler.GetLink(), 100);
    struct Step {
        std::uint64_t time;
        int calls;
    };
    // The tick at 250 comes late for the due time 200. The next period counts from 250, so 349
    // brings no call and 350 does; counting from 200 would already have fired by 349.
    const Step steps[] = {{99, 0}, {100, 1}, {199, 1}, {250, 2}, {349, 2}, {350, 3}};
    for (const Step& step : steps) {
        TickAt(step.time);
        EXPECT_EQ(handler.calls, step.calls) << step.time;
        EXPECT_TRUE(handler.activeDuringCall);
    }
    EXPECT_TRUE(timer.IsActive());
}

TEST_F(TimerTest, ZeroTimeoutArmsOneMillisecondAndFiresOnTheFirstTick) {
    Handler handler;
    Timer timer;
    // With timeout 0 the timer is due at its start time, so a tick at the unchanged time 40 calls
    // it.
    now = 40;
    timer.Start(handler.GetLink(), 0);
    EXPECT_EQ(intervals, std::vector<std::uint32_t>{1});
    TickAt(40);
    EXPECT_EQ(handler.calls, 1);
}

TEST_F(TimerTest, LongTimeoutIsReachedInStepsAlsoAfterAllTimersStopped) {
    Handler handler;
    Timer shortTimer;
    shortTimer.Start(handler.GetLink(), 10);
    shortTimer.Stop();
    EXPECT_EQ(manager->GetPlatformInterval(), 0u);
    Timer longTimer;
    // One arming covers at most 65533 of the 100000, so the tick there only arms the remaining
    // 34467.
    longTimer.Start(handler.GetLink(), 100000);
    EXPECT_EQ(manager->GetPlatformInterval(), 65533u);
    TickAt(65533);
    EXPECT_EQ(handler.calls, 0);
    EXPECT_EQ(manager->GetPlatformInterval(), 100000u - 65533u);
    TickAt(100000);
    EXPECT_EQ(handler.calls, 1);
}

TEST_F(TimerTest, ClockBeyondThirtyTwoBitsDoesNotMisfire) {
    // 49.7 days after start: a 32-bit clock would have wrapped here.
    const std::uint64_t wrap = std::uint64_t{1} << 32;
    Handler handler;
    Timer timer;
    // The start lies 10 before the wrap, which puts the due time at wrap + 90. The tick at wrap +
    // 50 therefore leaves 40 to wait.
    now = wrap - 10;
    timer.Start(handler.GetLink(), 100);
    TickAt(wrap + 50);
    EXPECT_EQ(handler.calls, 0);
    EXPECT_EQ(manager->GetPlatformInterval(), 40u);
    TickAt(wrap + 90);
    EXPECT_EQ(handler.calls, 1);
}

TEST_F(TimerTest, StoppingFromAHandlerTakesEffectAtTheEndOfTheTick) {
    Handler first, second;
    AutoTimer a, b;
    first.action = [&](Timer*) { b.Stop(); };
    second.action = [&](Timer* t) { t->Stop(); };
    a.Start(first.GetLink(), 10);
    b.Start(second.GetLink(), 10);
    TickAt(10);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0); // stopped by the first handler within the same tick
    EXPECT_EQ(manager->GetEntryCount(), 1u);
    a.Stop();
    EXPECT_EQ(manager->GetEntryCount(), 0u);
    EXPECT_EQ(manager->GetPlatformInterval(), 0u);
    // Only the final a.Stop() disarms: when b was stopped inside the tick, a was still running.
    EXPECT_EQ(disarms, 1);
}

TEST_F(TimerTest, DestroyingTheLastRunningTimerStopsThePlatformTimer) {
    Handler handler;
    {
        // The timer is not stopped here, so its destructor has to take the entry out; the later
        // tick must not reach it.
        Timer timer;
        timer.Start(handler.GetLink(), 30);
        EXPECT_EQ(manager->GetEntryCount(), 1u);
    }
    EXPECT_EQ(manager->GetEntryCount(), 0u);
    EXPECT_EQ(manager->GetPlatformInterval(), 0u);
    TickAt(100);
    EXPECT_EQ(handler.calls, 0);
}

TEST_F(TimerTest, ChangeTimeoutAnswersThePreviousAndArmsSooner) {
    Timer idle;
    // An idle timer answers its initial timeout of 1, then the 250 just set, and arms nothing.
    EXPECT_EQ(idle.ChangeTimeout(250), 1u);
    EXPECT_EQ(idle.ChangeTimeout(300), 250u);
    EXPECT_TRUE(intervals.empty());
    Handler handler;
    Timer timer;
    timer.Start(handler.GetLink(), 1000);
    EXPECT_EQ(timer.ChangeTimeout(200), 1000u);
    EXPECT_EQ(manager->GetPlatformInterval(), 200u);
    TickAt(200);
    EXPECT_EQ(handler.calls, 1); // the running period took the new timeout
}

TEST_F(TimerTest, ThrowingHandlerDoesNotStopTheOthers) {
    Handler thrower, other;
    thrower.action = [](Timer*) { throw std::runtime_error("handler failed"); };
    Timer a, b;
    a.Start(thrower.GetLink(), 5);
    b.Start(other.GetLink(), 5);
    // The exception must stay inside Tick. If it got out, b, due at the same moment, could miss
    // its call and the test would fail.
    TickAt(5);
    EXPECT_EQ(thrower.calls, 1);
    EXPECT_EQ(other.calls, 1);
}

TEST_F(TimerTest, CopyOfARunningTimerRunsToo) {
    Handler handler;
    AutoTimer source;
    source.Start(handler.GetLink(), 20);
    // The copy takes over link and timeout and is entered as a timer of its own, so one tick at 20
    // calls the shared handler twice.
    AutoTimer copy(source);
    EXPECT_TRUE(copy.IsActive());
    EXPECT_EQ(copy.GetTimeout(), 20u);
    EXPECT_EQ(manager->GetEntryCount(), 2u);
    TickAt(20);
    EXPECT_EQ(handler.calls, 2);
    Timer stopped;
    stopped.Start(handler.GetLink(), 50);
    stopped = Timer();
    EXPECT_FALSE(stopped.IsActive());
}

TEST_F(TimerTest, TimersStartAndStopFromAnotherThreadWhileTicking) {
    // The fixture's arming function appends to a plain vector, which two threads must not do at
    // once. An atomic counter replaces it for this test.
    std::atomic<int> arms{0};
    manager->SetPlatformTimer(
        {[&](std::uint32_t) { return std::uintptr_t(++arms); }, [](std::uintptr_t) {}});
    Handler handler;
    AutoTimer ticking;
    ticking.Start(handler.GetLink(), 1);
    std::thread worker([] {
        for (int round = 0; round < 2000; ++round) {
            Timer passing;
            passing.Start(100000); // never due: it only enters and leaves the list
            passing.Stop();
        }
    });
    for (std::uint64_t time = 1; time <= 2000; ++time)
        TickAt(time);
    // The worker must have finished before the count, or one of its timers could still be in the
    // list.
    worker.join();
    EXPECT_EQ(handler.calls, 2000);
    EXPECT_EQ(manager->GetEntryCount(), 1u);
}

TEST(TimerWithoutLibrary, StartBeforeLibraryStartDoesNothing) {
    Timer timer;
    timer.Start(100);
    EXPECT_FALSE(timer.IsActive());
}

TEST(TimerOnThePlatformTimer, RepeatingTimerFiresFromTheMessageLoop) {
    ZWData data;
    SetPZWData(&data);
    Handler handler;
    AutoTimer timer;
    timer.Start(handler.GetLink(), 5);
    // The unsigned difference below stays right even if the tick count wraps during the test.
    const std::uint32_t start = plat::GetTickCount();
    plat::MSG msg;
    // Three periods pass at once on an idle machine; a loaded one may need seconds.
    while (handler.calls < 3 && plat::GetTickCount() - start < 20000) {
        if (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        else
            plat::MsgWaitForMultipleObjects(0, nullptr, false, 10, plat::QS_ALLINPUT);
    }
    EXPECT_GE(handler.calls, 3);
    // The timer outlives the manager in this function, so it is stopped before the manager goes.
    timer.Stop();
    data.timerManager.reset();
    SetPZWData(nullptr);
}

} // namespace
