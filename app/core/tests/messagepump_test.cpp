// The message pump of the waits on the user-interface thread: the feedback manager made first is
// the pump while it lives and lets every waiting message through; without one a wait dispatches
// one message of the thread, telling whether it did, and leaves a waiting quit for the main loop.
// A wake ends the running wait only.
#include "app/core/threads/messagepump.h"

#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/messagequeue.h"

#include <gtest/gtest.h>

namespace {

int arrivals = 0;

plat::LRESULT CountArrival(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) {
    ++arrivals;
    return 0;
}

void PostTwo(plat::HWND window) {
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    plat::PostMessage(window, plat::WM_USER, 0, 0);
}

TEST(MessagePump, TheFirstFeedBackManagerPumpsTheWaitsWhileItLives) {
    const plat::HWND window = plat::CreateMessageWindow(&CountArrival);
    arrivals = 0;
    {
        FeedBackManager manager;
        ASSERT_EQ(GetFeedBackManager(), &manager);
        PostTwo(window);
        PumpWaitingMessages();
        EXPECT_EQ(arrivals, 2);
        // A second manager is not the program's and leaves the pump alone.
        { FeedBackManager second; }
        PostTwo(window);
        PumpWaitingMessages();
        EXPECT_EQ(arrivals, 4);
    }
    PostTwo(window);
    PumpWaitingMessages();
    EXPECT_EQ(arrivals, 5);
    PumpWaitingMessages();
    EXPECT_EQ(arrivals, 6);
    plat::PostQuitMessage(3);
    PumpWaitingMessages();
    plat::MSG msg;
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    plat::DestroyWindow(window);
}

// The thread's own pump answers whether it dispatched a message: the loops that pump until the
// queue is empty, and the feedback manager's idle step, go by that answer.
TEST(MessagePump, TheThreadsOwnPumpAnswersWhetherItDispatched) {
    const plat::HWND window = plat::CreateMessageWindow(&CountArrival);
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
    }
    arrivals = 0;
    EXPECT_FALSE(PumpThreadMessage());
    plat::PostMessage(window, plat::WM_USER, 0, 0);
    EXPECT_TRUE(PumpThreadMessage());
    EXPECT_EQ(arrivals, 1);
    plat::PostQuitMessage(2);
    EXPECT_FALSE(PumpThreadMessage());
    ASSERT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    plat::DestroyWindow(window);
}

// A wake sets the flag the running wait sees; the wait's end clears it, so that the next wait runs
// its time. A wake while no wait runs is kept for the next one. (That the wake also ends a
// sleeping wait on time is the deferred calls' test of WaitPumpingMessages.)
TEST(MessagePump, AWakeEndsTheRunningWaitOnly) {
    WakeWaitingLoop();
    {
        const WakeableWait kept;
        EXPECT_TRUE(kept.IsWoken());
    }
    {
        const WakeableWait wait;
        EXPECT_FALSE(wait.IsWoken());
        WakeWaitingLoop();
        EXPECT_TRUE(wait.IsWoken());
    }
    const WakeableWait next;
    EXPECT_FALSE(next.IsWoken());
    // The wakes posted this thread null messages; no later test is to find them.
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
    }
}

} // namespace
