#include "app/core/threads/rzthread.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/tests/pumping.h"
#include "app/core/threads/initializerthread.h"
#include "app/core/threads/periodicworker.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Work and completion links that record where and how often they ran.
class Probe : public LinkHdl {
public:
    long Work(void* data) {
        workThread = plat::GetCurrentThreadId();
        workData = data;
        if (release) {
            while (!release->load())
                std::this_thread::sleep_for(1ms);
        }
        ++workRuns;
        return 0;
    }
    long Completed(void*) {
        completionThread = plat::GetCurrentThreadId();
        if (order)
            order->push_back(tag);
        ++completions;
        return 0;
    }
    Link WorkLink() { return Link(this, static_cast<Link::Function>(&Probe::Work)); }
    Link CompletionLink() { return Link(this, static_cast<Link::Function>(&Probe::Completed)); }

    std::atomic<int> workRuns{0};
    std::atomic<plat::DWORD> workThread{0};
    void* workData = nullptr;
    int completions = 0;
    plat::DWORD completionThread = 0;
    std::atomic<bool>* release = nullptr;
    int tag = 0;
    std::vector<int>* order = nullptr;
};

// A work that runs until its thread is asked to stop, or for ever.
class Stubborn : public LinkHdl {
public:
    long Work(void*) {
        started = true;
        while (!stop.load() && !(thread && thread->IsStopRequested()))
            std::this_thread::sleep_for(1ms);
        ended = true;
        return 0;
    }
    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    RZThread* thread = nullptr;
};

class RZThreadTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::DrainQueue(); }
    void TearDown() override { coretest::DrainQueue(); }
};

TEST_F(RZThreadTest, WorkRunsOnItsThreadAndCompletionOnTheCreator) {
    Probe probe;
    int data = 0;
    RZThread thread(probe.WorkLink(), &data, probe.CompletionLink());
    thread.Start(0);
    EXPECT_EQ(thread.Wait(plat::INFINITE), plat::WAIT_OBJECT_0);
    EXPECT_EQ(probe.workRuns, 1);
    EXPECT_EQ(probe.workData, &data);
    EXPECT_NE(probe.workThread, plat::GetCurrentThreadId());
    EXPECT_EQ(probe.completions, 0); // only once this thread pumps
    ASSERT_TRUE(coretest::PumpUntil([&] { return probe.completions == 1; }));
    EXPECT_EQ(probe.completionThread, plat::GetCurrentThreadId());
    EXPECT_EQ(RZThread::FindCompletion(thread.GetNumber()), nullptr);
}

TEST_F(RZThreadTest, NumbersRiseByOneAndCompletionsArriveInOrder) {
    constexpr int count = 8;
    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<std::unique_ptr<RZThread>> threads;
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        probes.push_back(std::make_unique<Probe>());
        probes[i]->tag = i;
        probes[i]->order = &order;
        threads.push_back(std::make_unique<RZThread>(probes[i]->WorkLink(), nullptr,
                                                     probes[i]->CompletionLink()));
        if (i > 0) {
            EXPECT_EQ(threads[i]->GetNumber(), threads[i - 1]->GetNumber() + 1);
        }
    }
    // Each thread finishes before the next starts, so the completions queue in that order.
    for (int i = 0; i < count; ++i) {
        threads[i]->Start(0);
        threads[i]->Wait(plat::INFINITE);
    }
    ASSERT_TRUE(coretest::PumpUntil([&] { return order.size() == count; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(RZThreadTest, AbortBeforeStartDoesNoWorkAndNoCompletion) {
    Probe probe;
    RZThread thread(probe.WorkLink(), nullptr, probe.CompletionLink());
    thread.Abort();
    thread.Start(0);
    EXPECT_EQ(thread.Wait(plat::INFINITE), plat::WAIT_OBJECT_0);
    coretest::PumpFor(20);
    EXPECT_EQ(probe.workRuns, 0);
    EXPECT_EQ(probe.completions, 0);
}

TEST_F(RZThreadTest, AbortDuringTheWorkOnlySuppressesTheCompletion) {
    Probe probe;
    std::atomic<bool> release{false};
    probe.release = &release;
    RZThread thread(probe.WorkLink(), nullptr, probe.CompletionLink());
    thread.Start(0);
    thread.Abort();
    release = true;
    EXPECT_EQ(thread.Wait(plat::INFINITE), plat::WAIT_OBJECT_0);
    coretest::PumpFor(20);
    EXPECT_EQ(probe.workRuns, 1);
    EXPECT_EQ(probe.completions, 0);
    EXPECT_EQ(RZThread::FindCompletion(thread.GetNumber()), nullptr);
}

TEST_F(RZThreadTest, AfterFinishingAbortDoesNothingAndWaitAnswersAtOnce) {
    Probe probe;
    RZThread thread(probe.WorkLink(), nullptr, probe.CompletionLink());
    EXPECT_EQ(thread.Wait(10), plat::WAIT_TIMEOUT); // never started
    thread.Start(0);
    thread.Wait(plat::INFINITE);
    thread.Abort();
    EXPECT_EQ(thread.AbortAndWait(0), plat::WAIT_OBJECT_0);
    ASSERT_TRUE(coretest::PumpUntil([&] { return probe.completions == 1; }));
}

TEST_F(RZThreadTest, UnsetLinksStillRunTheThreadAndPostNothing) {
    Probe probe;
    RZThread noWork(Link(), nullptr, probe.CompletionLink());
    RZThread noCompletion(probe.WorkLink(), nullptr, Link());
    noWork.Start(0);
    noCompletion.Start(0);
    EXPECT_EQ(noWork.Wait(plat::INFINITE), plat::WAIT_OBJECT_0);
    EXPECT_EQ(noCompletion.Wait(plat::INFINITE), plat::WAIT_OBJECT_0);
    EXPECT_EQ(RZThread::FindCompletion(noCompletion.GetNumber()), nullptr);
    ASSERT_TRUE(coretest::PumpUntil([&] { return probe.completions == 1; }));
    EXPECT_EQ(probe.workRuns, 1);
}

TEST_F(RZThreadTest, DestroyingTheThreadDropsItsPendingCompletion) {
    Probe probe;
    auto thread = std::make_unique<RZThread>(probe.WorkLink(), nullptr, probe.CompletionLink());
    thread->Start(0);
    thread->Wait(plat::INFINITE);
    const int number = thread->GetNumber();
    thread.reset();
    coretest::PumpFor(20);
    EXPECT_EQ(probe.completions, 0);
    EXPECT_EQ(RZThread::FindCompletion(number), nullptr);
}

TEST_F(RZThreadTest, KillStopsACooperativeWorkWithoutCompletion) {
    Stubborn work;
    Probe probe;
    RZThread thread(Link(&work, static_cast<Link::Function>(&Stubborn::Work)), nullptr,
                    probe.CompletionLink());
    work.thread = &thread;
    thread.Start(0);
    ASSERT_TRUE(coretest::PumpUntil([&] { return work.started.load(); }));
    // The work stops at once when asked; the long wait only serves a loaded machine.
    EXPECT_EQ(thread.Kill(ardenix_testing::kGenerousWaitMs), plat::WAIT_OBJECT_0);
    EXPECT_TRUE(work.ended);
    coretest::PumpFor(20);
    EXPECT_EQ(probe.completions, 0);
}

TEST_F(RZThreadTest, KillDetachesAWorkThatDoesNotStop) {
    auto work = std::make_shared<Stubborn>(); // outlives the detached thread's work
    Probe probe;
    auto thread =
        std::make_unique<RZThread>(Link(work.get(), static_cast<Link::Function>(&Stubborn::Work)),
                                   nullptr, probe.CompletionLink());
    thread->Start(0);
    ASSERT_TRUE(coretest::PumpUntil([&] { return work->started.load(); }));
    EXPECT_EQ(thread->Kill(20), plat::WAIT_TIMEOUT);
    const int number = thread->GetNumber();
    thread.reset(); // the handle may go; the thread runs on by itself
    work->stop = true;
    ASSERT_TRUE(coretest::PumpUntil([&] { return work->ended.load(); }));
    coretest::PumpFor(20);
    EXPECT_EQ(probe.completions, 0);
    EXPECT_EQ(RZThread::FindCompletion(number), nullptr);
}

TEST_F(RZThreadTest, RegistryHoldsAtMost500RecordsAndFindsTheLast) {
    const int before = RZThread::GetCompletionCount();
    std::vector<std::unique_ptr<RZThread>> threads;
    Probe probe;
    for (int i = before; i < RZThread::MaxCompletions + 1; ++i)
        threads.push_back(std::make_unique<RZThread>(Link(), nullptr, probe.CompletionLink()));
    EXPECT_EQ(RZThread::GetCompletionCount(), RZThread::MaxCompletions);
    EXPECT_EQ(RZThread::FindCompletion(threads.back()->GetNumber()), nullptr);
    EXPECT_NE(RZThread::FindCompletion(threads.front()->GetNumber()), nullptr);
    threads.clear();
    EXPECT_EQ(RZThread::GetCompletionCount(), before);

    auto* first = new ThreadCompletion{Link(), nullptr, 0, -77};
    auto* second = new ThreadCompletion{Link(), nullptr, 0, -77};
    ASSERT_TRUE(RZThread::RegisterCompletion(first));
    ASSERT_TRUE(RZThread::RegisterCompletion(second));
    EXPECT_EQ(RZThread::FindCompletion(-77), second);
    RZThread::RemoveCompletion(-77);
    EXPECT_EQ(RZThread::FindCompletion(-77), nullptr);
    EXPECT_EQ(RZThread::GetCompletionCount(), before);
}

class CountingWorker : public PeriodicWorker {
public:
    explicit CountingWorker(std::uint32_t period) : PeriodicWorker(period, 0) {}
    ~CountingWorker() override { Stop(); }
    void Work() override { ++runs; }
    std::atomic<int> runs{0};
};

class PeriodicWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::DrainQueue(); }
    void TearDown() override { coretest::DrainQueue(); }
    FeedBackManager manager;
};

TEST_F(PeriodicWorkerTest, NeverWokenWorkerDoesNoWorkAndStops) {
    CountingWorker worker(0);
    std::this_thread::sleep_for(20ms);
    worker.Stop();
    EXPECT_EQ(worker.runs, 0);
    EXPECT_FALSE(worker.IsAlive());
}

TEST_F(PeriodicWorkerTest, PeriodZeroRunsBackToBackUntilStop) {
    CountingWorker worker(0);
    worker.Wake();
    ASSERT_TRUE(coretest::PumpUntil([&] { return worker.runs >= 100; }));
    worker.Stop();
    const int runs = worker.runs;
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(worker.runs, runs);
}

TEST_F(PeriodicWorkerTest, LongPeriodRunsOnceUnlessWoken) {
    // A minute: however slowly this machine runs the test, the period does not pass in it.
    CountingWorker worker(60000);
    worker.Wake();
    ASSERT_TRUE(coretest::PumpUntil([&] { return worker.runs == 1; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(worker.runs, 1);
    worker.Wake();
    ASSERT_TRUE(coretest::PumpUntil([&] { return worker.runs == 2; }));
    worker.Stop();
}

// A Wake as the worker thread starts makes one run, however its unpausing and its signal fall
// around the worker's first look at the pause: the signal must not also end the long period
// after that run. The moment cannot be chosen from outside, so workers are started and woken
// after varying delays for a while (the thread sanitizer's slower threads meet it most often).
TEST_F(PeriodicWorkerTest, AWakeAsTheWorkerStartsRunsOnce) {
    const auto end = std::chrono::steady_clock::now() + 200ms;
    for (int attempt = 0; std::chrono::steady_clock::now() < end; ++attempt) {
        CountingWorker worker(60000);
        const auto wakeAt =
            std::chrono::steady_clock::now() + std::chrono::microseconds(attempt % 20);
        while (std::chrono::steady_clock::now() < wakeAt) {
        }
        worker.Wake();
        ASSERT_TRUE(coretest::PumpUntil([&] { return worker.runs >= 1; }));
        std::this_thread::sleep_for(1ms);
        ASSERT_EQ(worker.runs, 1) << "attempt " << attempt;
        worker.Stop();
    }
}

TEST(PeriodicWorker, StopEndsWithoutAFeedbackManager) {
    ASSERT_EQ(GetFeedBackManager(), nullptr);
    CountingWorker worker(5);
    worker.Wake();
    // The worker thread may be slow to get the processor; Stop before its first run would
    // leave nothing to count.
    const auto deadline = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (worker.runs == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    worker.Stop();
    EXPECT_FALSE(worker.IsAlive());
    EXPECT_GT(worker.runs, 0);
}

// The program is ending: the main loop's quit message waits. Stop still sees the completion,
// without taking the quit away from the main loop.
TEST_F(PeriodicWorkerTest, StopEndsWhileAQuitWaitsAndLeavesIt) {
    CountingWorker worker(0);
    worker.Wake();
    ASSERT_TRUE(coretest::PumpUntil([&] { return worker.runs >= 1; }));
    plat::PostQuitMessage(3);
    worker.Stop();
    EXPECT_FALSE(worker.IsAlive());
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

// A work run that never sees the stop does not hold Stop beyond its time-out; the run, once it
// ends, ends its thread on its own.
class StuckWorker : public PeriodicWorker {
public:
    StuckWorker() : PeriodicWorker(0, 0) {}
    ~StuckWorker() override { Stop(); }
    void Work() override {
        started = true;
        while (!release)
            std::this_thread::sleep_for(1ms);
        ended = true;
    }
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
};

TEST_F(PeriodicWorkerTest, StopGivesUpOnAWorkRunThatDoesNotEnd) {
    StuckWorker worker;
    worker.Wake();
    ASSERT_TRUE(coretest::PumpUntil([&] { return worker.started.load(); }));
    worker.Stop();
    EXPECT_FALSE(worker.IsAlive());
    EXPECT_FALSE(worker.ended);
    // Let the abandoned run end while the worker still exists.
    worker.release = true;
    ASSERT_TRUE(coretest::PumpUntil([&] { return worker.ended.load(); }));
    std::this_thread::sleep_for(20ms);
}

class Initializer : public InitializerThread {
public:
    ~Initializer() override { StopWorker(); }
    void Run() override {
        running = true;
        if (hold) {
            while (!hold->load())
                std::this_thread::sleep_for(1ms);
        }
        ++runs;
    }
    std::atomic<int> runs{0};
    std::atomic<bool> running{false};
    std::atomic<bool>* hold = nullptr;
};

// The initialiser tests share the worker tests' set-up.
using InitializerThreadTest = PeriodicWorkerTest;

TEST_F(InitializerThreadTest, RunsOnceWhenTriggered) {
    Initializer init;
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(init.runs, 0);
    init.Trigger();
    init.WaitDone();
    EXPECT_EQ(init.runs, 1);
}

TEST_F(InitializerThreadTest, NeverTriggeredEndsWithoutRun) {
    auto init = std::make_unique<Initializer>();
    ASSERT_TRUE(coretest::PumpUntil([&] { return init->IsBusy(); }));
    init.reset();
    SUCCEED();
}

TEST_F(InitializerThreadTest, ShutdownGivesUpAfter50RoundsWhileBusy) {
    std::atomic<bool> hold{false};
    auto init = std::make_unique<Initializer>();
    init->hold = &hold;
    init->Trigger();
    ASSERT_TRUE(coretest::PumpUntil([&] { return init->running.load(); }));
    init->Shutdown();
    EXPECT_TRUE(init->IsBusy());
    // Run still holds while the object is destroyed: the subclass's destructor waits for it
    // (under the sanitizers the worker touching destroyed members was a report).
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        hold = true;
    });
    init.reset();
    EXPECT_TRUE(hold.load());
    release.join();
}

} // namespace
