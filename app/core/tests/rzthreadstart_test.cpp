// The start of worker threads among the traffic of a running program: many threads started at
// once from several threads, threads ending while others start, and other threads posting to a
// window all the while. Every thread started must take its start and run its work.
#include "app/core/threads/rzthread.h"

#include "common/testing/fastclockrun.h"
#include "platform/system/tests/workerthreadwindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Counts the runs of its work, on whichever thread they come.
class RunCounter : public LinkHdl {
public:
    long Work(void*) {
        ++runs;
        return 0;
    }
    Link WorkLink() { return Link(this, static_cast<Link::Function>(&RunCounter::Work)); }

    std::atomic<int> runs{0};
};

// A thread that takes the messages of its window until told to end, as the user-interface
// thread takes what the workers post to it.
class WindowThread {
public:
    static constexpr plat::UINT kEnd = plat::WM_USER + 1;

    WindowThread() : thread_([this] { Run(); }) { made_.wait(); }
    ~WindowThread() {
        plat::PostThreadMessage(threadId_, kEnd, 0, 0);
        thread_.join();
    }
    plat::HWND Window() const { return window_; }

private:
    static plat::LRESULT Receive(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) { return 0; }

    void Run() {
        window_ = plat::CreateMessageWindow(&Receive);
        threadId_ = plat::GetCurrentThreadId();
        made_.count_down();
        plat::MSG msg;
        while (plat::GetMessage(&msg, nullptr, 0, 0) && msg.message != kEnd)
            plat::DispatchMessage(&msg);
    }

    std::latch made_{1};
    plat::HWND window_ = nullptr;
    plat::DWORD threadId_ = 0;
    std::thread thread_;
};

// Threads that post to the window as fast as they may until they are destroyed.
class WindowPosters {
public:
    WindowPosters(plat::HWND window, int count) {
        for (int i = 0; i < count; ++i) {
            posters_.emplace_back([this, window] {
                while (!stop_)
                    plat::PostMessage(window, plat::WM_USER, 0, 0);
            });
        }
    }
    ~WindowPosters() {
        stop_ = true;
        for (std::thread& poster : posters_)
            poster.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> posters_;
};

// Starts rounds of worker threads and waits for each to finish before the next round.
void StartRounds(RunCounter& counter, int rounds, int perRound) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<RZThread>> threads;
        for (int i = 0; i < perRound; ++i) {
            threads.push_back(std::make_unique<RZThread>(counter.WorkLink(), nullptr, Link()));
            threads.back()->Start(0);
        }
        for (const auto& thread : threads)
            thread->Wait(plat::INFINITE);
    }
}

struct StartStressCase {
    const char* name;
    bool realWindows; // real windows exist, as worker threads see them
};

class RZThreadStartStress : public ::testing::TestWithParam<StartStressCase> {};

TEST_P(RZThreadStartStress, EveryThreadStartedAmongPostsToAWindowRunsItsWork) {
    constexpr int kStarters = 3;
    constexpr int kRounds = 60;
    constexpr int kPerRound = 16;
    std::optional<systemtest::WorkerThreadWindows> windows;
    if (GetParam().realWindows)
        windows.emplace();
    RunCounter counter;
    {
        const WindowThread windowThread;
        const WindowPosters posters(windowThread.Window(), 2);
        std::vector<std::thread> starters;
        for (int i = 0; i < kStarters; ++i)
            starters.emplace_back([&counter] { StartRounds(counter, kRounds, kPerRound); });
        for (std::thread& starter : starters)
            starter.join();
    }
    EXPECT_EQ(counter.runs, kStarters * kRounds * kPerRound);
}

INSTANTIATE_TEST_SUITE_P(Windows, RZThreadStartStress,
                         testing::Values(StartStressCase{"WithRealWindows", true},
                                         StartStressCase{"WithoutWindows", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same on libfaketime's clock alone, where only the event ends a wait: a thread that missed its
// start would wait for it without end, and its starter with it.
TEST(OnTheFastClock, EveryThreadStartedAmongPostsToAWindowRunsItsWork) {
    ASSERT_TRUE(std::filesystem::exists(ardenix_testing::kFastClockLibrary))
        << "install the package faketime";
    const ardenix_testing::FastClockRun run = ardenix_testing::RunOnTheFastClock(
        "Windows/RZThreadStartStress.*", ardenix_testing::TimedWaits::EndOnlyByTheirEvent);
    ASSERT_TRUE(run.ended) << "a started thread never took its start";
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
