#include "platform/system/messagequeue.h"

#include "common/testing/fastclockrun.h"
#include "platform/system/messageloop.h"
#include "platform/system/tests/workerthreadwindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the test window received, in order.
thread_local std::vector<plat::UINT> received;

plat::LRESULT RecordingProc(plat::HWND, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    received.push_back(message);
    return static_cast<plat::LRESULT>(wParam * 2);
}

std::atomic<int> timerCalls{0};
void CountingTimer(plat::HWND, plat::UINT, plat::UINT_PTR, plat::DWORD) {
    ++timerCalls;
}

// Takes everything waiting in the calling thread's queue.
void Drain() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
    }
}

class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override {
        received.clear();
        Drain();
    }
    void TearDown() override { Drain(); }
};

TEST_F(MessageQueue, PostedMessagesArriveInOrderAndReachTheWindow) {
    const plat::HWND window = plat::CreateMessageWindow(&RecordingProc);
    ASSERT_NE(window, nullptr);
    for (plat::UINT m = plat::WM_USER; m < plat::WM_USER + 5; ++m)
        ASSERT_TRUE(plat::PostMessage(window, m, 0, 0));
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
    EXPECT_EQ(received,
              (std::vector<plat::UINT>{plat::WM_USER, plat::WM_USER + 1, plat::WM_USER + 2,
                                       plat::WM_USER + 3, plat::WM_USER + 4}));
    EXPECT_TRUE(plat::DestroyWindow(window));
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_FALSE(plat::PostMessage(window, plat::WM_USER, 0, 0));
}

TEST_F(MessageQueue, PeekWithoutRemoveLeavesTheMessageAndFiltersSelect) {
    plat::PostMessage(nullptr, plat::WM_USER + 1, 7, 8);
    plat::PostMessage(nullptr, plat::WM_USER + 2, 9, 10);
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE));
    EXPECT_EQ(msg.message, plat::WM_USER + 1u);
    ASSERT_TRUE(
        plat::PeekMessage(&msg, nullptr, plat::WM_USER + 2, plat::WM_USER + 2, plat::PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_USER + 1u);
    EXPECT_EQ(msg.lParam, 8);
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
}

// The window the test's resolver names as having the keyboard focus.
plat::HWND keyboardFocus = nullptr;
plat::HWND TestFocus(plat::HWND) {
    return keyboardFocus;
}

// Only keyboard input marked as such changes its window, and only as it is taken: a key posted
// before the focus moved reaches the window that has the focus when the key is handled.
TEST_F(MessageQueue, MarkedKeyboardInputGoesToTheFocusWhenItIsTaken) {
    constexpr plat::UINT kChar = 0x0102; // WM_CHAR
    const plat::HWND first = plat::CreateMessageWindow(&RecordingProc);
    const plat::HWND second = plat::CreateMessageWindow(&RecordingProc);
    keyboardFocus = first;
    plat::SetKeyboardTargetResolver(&TestFocus);
    ASSERT_TRUE(plat::PostMessage(first, plat::WM_KEYDOWN, 'A', plat::kKeyboardInputBit | 1));
    ASSERT_TRUE(plat::PostMessage(first, kChar, 'a', plat::kKeyboardInputBit | 1));
    ASSERT_TRUE(plat::PostMessage(first, kChar, 'b', 1));
    ASSERT_TRUE(plat::PostMessage(first, plat::WM_USER, 0, plat::kKeyboardInputBit));
    keyboardFocus = second;
    plat::MSG msg;
    std::vector<plat::HWND> windows;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        windows.push_back(msg.hwnd);
    EXPECT_EQ(windows, (std::vector<plat::HWND>{second, second, first, first}));
    plat::SetKeyboardTargetResolver(nullptr);
    plat::DestroyWindow(first);
    plat::DestroyWindow(second);
}

TEST_F(MessageQueue, QuitComesAfterPostedMessagesAndEndsGetMessage) {
    plat::PostQuitMessage(3);
    plat::PostMessage(nullptr, plat::WM_USER, 0, 0);
    plat::MSG msg;
    EXPECT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, plat::WM_USER);
    EXPECT_EQ(plat::GetMessage(&msg, nullptr, plat::WM_USER, plat::WM_USER), 0);
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
}

TEST_F(MessageQueue, OtherThreadsPostInOrderAndWakeABlockedGetMessage) {
    const plat::DWORD self = plat::GetCurrentThreadId();
    plat::MSG msg;
    plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE); // makes the queue
    constexpr int perThread = 200;
    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t) {
        posters.emplace_back([self, t] {
            std::this_thread::sleep_for(5ms);
            for (int i = 0; i < perThread; ++i)
                plat::PostThreadMessage(self, plat::WM_USER + t, static_cast<plat::WPARAM>(i), 0);
        });
    }
    int next[3] = {0, 0, 0};
    for (int n = 0; n < 3 * perThread; ++n) {
        ASSERT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
        const int t = static_cast<int>(msg.message - plat::WM_USER);
        ASSERT_EQ(msg.wParam, static_cast<plat::WPARAM>(next[t]++)); // FIFO per sender
    }
    for (auto& poster : posters)
        poster.join();
}

TEST_F(MessageQueue, PostThreadMessageFailsWithoutQueueOrAfterTheThreadEnded) {
    std::atomic<plat::DWORD> id{0};
    std::thread worker([&id] { id = plat::GetCurrentThreadId(); });
    worker.join();
    EXPECT_FALSE(plat::PostThreadMessage(id, plat::WM_USER, 0, 0));

    plat::HWND window = nullptr;
    std::thread owner([&window] { window = plat::CreateMessageWindow(&RecordingProc); });
    owner.join();
    EXPECT_FALSE(plat::IsWindow(window)); // windows end with their thread
    EXPECT_FALSE(plat::PostMessage(window, plat::WM_USER, 0, 0));
}

TEST_F(MessageQueue, SendMessageRunsOnTheWindowThreadAndAnswers) {
    std::atomic<plat::HWND> window{nullptr};
    std::atomic<bool> stop{false};
    std::thread owner([&] {
        window = plat::CreateMessageWindow(&RecordingProc);
        plat::MSG msg;
        while (!stop)
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 10, plat::QS_ALLINPUT);
        plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE);
        EXPECT_EQ(received.size(), 1u);
    });
    while (!window)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(plat::SendMessage(window, plat::WM_USER, 21, 0), 42);
    EXPECT_TRUE(received.empty()); // handled on the owner's thread
    stop = true;
    owner.join();
    EXPECT_EQ(plat::SendMessage(window, plat::WM_USER, 21, 0), 0);
}

TEST_F(MessageQueue, SendMessageOnTheOwnThreadCallsDirectly) {
    const plat::HWND window = plat::CreateMessageWindow(&RecordingProc);
    EXPECT_EQ(plat::SendMessage(window, plat::WM_USER, 5, 0), 10);
    EXPECT_EQ(received.size(), 1u);
    plat::DestroyWindow(window);
}

TEST_F(MessageQueue, MsgWaitTimesOutOrWakesOnPost) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::MsgWaitForMultipleObjects(0, nullptr, 0, 30, plat::QS_ALLINPUT),
              plat::WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);

    const plat::DWORD self = plat::GetCurrentThreadId();
    std::thread poster([self] {
        std::this_thread::sleep_for(20ms);
        plat::PostThreadMessage(self, plat::WM_USER, 0, 0);
    });
    EXPECT_EQ(plat::MsgWaitForMultipleObjects(0, nullptr, 0, plat::INFINITE, plat::QS_ALLINPUT),
              plat::WAIT_OBJECT_0);
    poster.join();
    plat::HANDLE handle = nullptr;
    EXPECT_EQ(plat::MsgWaitForMultipleObjects(1, &handle, 0, 0, plat::QS_ALLINPUT),
              plat::WAIT_FAILED);
}

TEST_F(MessageQueue, TimerRepeatsUntilKilledAndCallsItsCallback) {
    timerCalls = 0;
    const plat::UINT_PTR id = plat::SetTimer(nullptr, 0, 10, &CountingTimer);
    ASSERT_NE(id, 0u);
    plat::MSG msg;
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
        EXPECT_EQ(msg.message, plat::WM_TIMER);
        EXPECT_EQ(msg.wParam, id);
        plat::DispatchMessage(&msg);
    }
    EXPECT_EQ(timerCalls, 3);
    EXPECT_TRUE(plat::KillTimer(nullptr, id));
    EXPECT_FALSE(plat::KillTimer(nullptr, id));
    EXPECT_EQ(plat::MsgWaitForMultipleObjects(0, nullptr, 0, 30, plat::QS_ALLINPUT),
              plat::WAIT_TIMEOUT);
}

TEST_F(MessageQueue, WindowTimerGoesToTheWindowAndPostedMessagesComeFirst) {
    const plat::HWND window = plat::CreateMessageWindow(&RecordingProc);
    EXPECT_EQ(plat::SetTimer(window, 7, 1, nullptr), 7u);
    std::this_thread::sleep_for(5ms);
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    plat::MSG msg;
    ASSERT_TRUE(plat::GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, plat::WM_USER);
    ASSERT_TRUE(plat::GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, plat::WM_TIMER);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.hwnd, window);
    plat::DispatchMessage(&msg);
    EXPECT_EQ(received.back(), plat::WM_TIMER);
    plat::DestroyWindow(window); // ends its timer too
    EXPECT_FALSE(plat::KillTimer(window, 7));
}

// A take for one window takes only that window's posts and timers, whichever window's came
// first, and leaves the other's waiting.
TEST_F(MessageQueue, ATakeForOneWindowLeavesTheOtherWindowsMessages) {
    const plat::HWND first = plat::CreateMessageWindow(&RecordingProc);
    const plat::HWND second = plat::CreateMessageWindow(&RecordingProc);
    plat::PostMessage(first, plat::WM_USER + 1, 0, 0);
    plat::PostMessage(second, plat::WM_USER + 2, 0, 0);
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, second, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.hwnd, second);
    EXPECT_EQ(msg.message, plat::WM_USER + 2u);
    ASSERT_TRUE(plat::PeekMessage(&msg, first, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
    EXPECT_FALSE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));

    EXPECT_EQ(plat::SetTimer(first, 1, 1, nullptr), 1u);
    EXPECT_EQ(plat::SetTimer(second, 2, 1, nullptr), 2u);
    for (const plat::HWND window : {second, first}) {
        ASSERT_TRUE(plat::GetMessage(&msg, window, 0, 0));
        EXPECT_EQ(msg.message, plat::WM_TIMER);
        EXPECT_EQ(msg.hwnd, window);
        EXPECT_EQ(msg.wParam, window == first ? 1u : 2u);
    }
    // A take for any window waits for the window's timer as well.
    EXPECT_TRUE(plat::KillTimer(first, 1));
    EXPECT_TRUE(plat::KillTimer(second, 2));
    Drain();
    EXPECT_EQ(plat::SetTimer(first, 3, 1, nullptr), 3u);
    ASSERT_TRUE(plat::GetMessage(&msg, nullptr, plat::WM_TIMER, plat::WM_TIMER));
    EXPECT_EQ(msg.hwnd, first);
    EXPECT_EQ(msg.wParam, 3u);
    plat::DestroyWindow(first);
    plat::DestroyWindow(second);
}

TEST_F(MessageQueue, WindowUserDataIsKept) {
    const plat::HWND window = plat::CreateMessageWindow(&RecordingProc);
    EXPECT_EQ(plat::SetWindowLongPtr(window, plat::GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(plat::GetWindowLongPtr(window, plat::GWLP_USERDATA), 1234);
    plat::DWORD process = 0;
    EXPECT_EQ(plat::GetWindowThreadProcessId(window, &process), plat::GetCurrentThreadId());
    EXPECT_NE(process, 0u);
    plat::DestroyWindow(window);
    EXPECT_EQ(plat::GetWindowLongPtr(window, plat::GWLP_USERDATA), 0);
}

// The loop's stages in order: a message the retrieval hook takes, one the filter takes and one
// that reaches its window are each followed by the after stage; the quit message ends the loop
// with its code and no after stage.
TEST_F(MessageQueue, TheLoopRunsTheAfterStageOnceEveryMessageHasGoneItsWay) {
    const plat::HWND window = plat::CreateMessageWindow(&RecordingProc);
    ASSERT_NE(window, nullptr);
    std::string stages;
    plat::MessageLoop loop;
    loop.SetRetrievalHook([&](plat::MSG& msg) {
        stages += 'r';
        return msg.message == plat::WM_USER + 1;
    });
    loop.SetFilter([&](plat::MSG& msg) {
        stages += 'f';
        return msg.message == plat::WM_USER + 2;
    });
    loop.SetAfterMessage([&] { stages += "a" + std::to_string(received.size()) + ' '; });
    plat::PostMessage(window, plat::WM_USER + 1, 0, 0);
    plat::PostMessage(window, plat::WM_USER + 2, 0, 0);
    plat::PostMessage(window, plat::WM_USER + 3, 0, 0);
    plat::PostQuitMessage(5);
    EXPECT_EQ(loop.Run(), 5);
    EXPECT_EQ(stages, "ra0 rfa0 rfa1 ");
    EXPECT_EQ(received, (std::vector<plat::UINT>{plat::WM_USER + 3}));
    plat::DestroyWindow(window);
}

} // namespace

#include "platform/system/realwindows.h"

#include <condition_variable>
#include <mutex>

namespace {

// Real windows as the message queue sees them, without a screen: the thread's waits for the
// screen's events are recorded with what they asked for, and end at their time or when woken.
struct ScreenWaits {
    std::mutex lock;
    std::condition_variable woken;
    bool wake = false;
    std::vector<int> asked; // milliseconds of each wait
};
ScreenWaits screenWaits;

bool FakeWaitForScreen(int milliseconds) {
    std::unique_lock hold(screenWaits.lock);
    screenWaits.asked.push_back(milliseconds);
    screenWaits.woken.wait_for(hold, std::chrono::milliseconds(milliseconds),
                               [] { return screenWaits.wake; });
    screenWaits.wake = false;
    return true;
}

void FakeWakeScreen() {
    {
        const std::lock_guard hold(screenWaits.lock);
        screenWaits.wake = true;
    }
    screenWaits.woken.notify_all();
}

const plat::RealWindowCalls kFakeWindows{
    [] { return true; },
    [](plat::HWND) -> plat::BOOL { return 0; },
    [](plat::DWORD, plat::HWND, plat::MSG*) { return false; },
    [](plat::HWND) {},
    [] {},
    [](const plat::MSG&) {},
    &FakeWaitForScreen,
    &FakeWakeScreen,
};

class ScreenThreadQueue : public MessageQueue {
protected:
    void SetUp() override {
        MessageQueue::SetUp();
        {
            const std::lock_guard hold(screenWaits.lock);
            screenWaits.asked.clear();
            screenWaits.wake = false;
        }
        plat::InstallRealWindowCalls(&kFakeWindows);
    }
    void TearDown() override {
        plat::InstallRealWindowCalls(nullptr);
        MessageQueue::TearDown();
    }
    std::vector<int> Asked() {
        const std::lock_guard hold(screenWaits.lock);
        return screenWaits.asked;
    }
};

// An idle program wakes only for what it waits for: while real windows exist, the thread that
// takes the screen's events waits for them (or a change of its queue) in one long wait, not in
// slices of ten milliseconds, and a message posted from another thread still ends it at once.
TEST_F(ScreenThreadQueue, TheScreenThreadWaitsInOneLongWaitThatAPostEnds) {
    const plat::DWORD self = plat::GetCurrentThreadId();
    std::thread poster([self] {
        std::this_thread::sleep_for(300ms);
        plat::PostThreadMessage(self, plat::WM_USER + 7, 0, 0);
    });
    const auto began = std::chrono::steady_clock::now();
    plat::MSG msg;
    ASSERT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
    const auto took = std::chrono::steady_clock::now() - began;
    poster.join();
    EXPECT_EQ(msg.message, plat::WM_USER + 7u);
    EXPECT_LT(took, 5s) << "the post did not end the wait";
    const std::vector<int> asked = Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_LE(asked.size(), 3u) << "the thread woke " << asked.size() << " times in 300 ms";
    EXPECT_GE(asked.front(), 1000) << "a wait of " << asked.front() << " ms";
}

// A timer due ends the long wait at its time.
TEST_F(ScreenThreadQueue, TheScreenThreadsWaitEndsWhenATimerFallsDue) {
    timerCalls = 0;
    const plat::UINT_PTR timer = plat::SetTimer(nullptr, 0, 200, &CountingTimer);
    ASSERT_NE(timer, 0u);
    plat::MSG msg;
    ASSERT_EQ(plat::GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, plat::WM_TIMER);
    plat::KillTimer(nullptr, timer);
    const std::vector<int> asked = Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_GE(asked.front(), 150);
    EXPECT_LE(asked.front(), 200);
    EXPECT_LE(asked.size(), 3u);
}

class WorkerThreadQueue : public MessageQueue {
protected:
    systemtest::WorkerThreadWindows windows;
};

// A message posted while the waiting thread asks for the screen changes the queue after the
// thread last looked at it: the wait that follows must end at once and take it, not sleep until
// its slice ends (on the walks' fast clock, a slice that never ends).
TEST_F(WorkerThreadQueue, APostThatComesWhileTheThreadAsksForTheScreenIsTaken) {
    plat::MSG taken;
    std::thread worker([&taken] {
        plat::MSG msg;
        plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_NOREMOVE); // makes the queue
        systemtest::WorkerThreadWindows::PostWhenAsked(plat::GetCurrentThreadId(),
                                                       plat::WM_USER + 9);
        plat::GetMessage(&taken, nullptr, 0, 0);
    });
    worker.join();
    EXPECT_EQ(taken.message, plat::WM_USER + 9u);
    EXPECT_TRUE(systemtest::WorkerThreadWindows::Posted())
        << "the thread never asked for the screen";
}

// The same on libfaketime's clock alone, where only the event ends a wait: a thread that missed the
// post would wait for it without end.
TEST(OnTheFastClock, APostThatComesWhileTheThreadAsksForTheScreenIsTaken) {
    ASSERT_TRUE(std::filesystem::exists(ardenix_testing::kFastClockLibrary))
        << "install the package faketime";
    const ardenix_testing::FastClockRun run = ardenix_testing::RunOnTheFastClock(
        "WorkerThreadQueue.*", ardenix_testing::TimedWaits::EndOnlyByTheirEvent);
    ASSERT_TRUE(run.ended) << "a thread still waited for a message posted to it";
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
