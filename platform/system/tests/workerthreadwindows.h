#pragma once
// Real windows as the message queue sees them from threads that do not take the screen's
// events, as the program's worker threads do: while such windows exist, each wait of a thread
// for a message asks for the screen's events, is told at once that it cannot wait for them,
// and waits on its queue instead. A test may have one thread's next question find a message
// posted to that thread in the moment, as a post from another thread lands while the waiting
// thread has let its queue go to ask.
#include "platform/system/messagequeue.h"
#include "platform/system/realwindows.h"

#include <atomic>

namespace systemtest {

// Installs these windows for its lifetime.
class WorkerThreadWindows {
public:
    WorkerThreadWindows() {
        postTo = 0;
        plat::InstallRealWindowCalls(&kCalls);
    }
    ~WorkerThreadWindows() { plat::InstallRealWindowCalls(nullptr); }
    WorkerThreadWindows(const WorkerThreadWindows&) = delete;
    WorkerThreadWindows& operator=(const WorkerThreadWindows&) = delete;

    // The thread's next question for the screen first posts the message to the thread.
    static void PostWhenAsked(plat::DWORD thread, plat::UINT message) {
        postedMessage = message;
        postTo = thread;
    }
    // Whether that post was made.
    static bool Posted() { return postTo == 0; }

private:
    static bool AskForTheScreen(int) {
        const plat::DWORD self = plat::GetCurrentThreadId();
        plat::DWORD expected = self;
        if (postTo.compare_exchange_strong(expected, 0))
            plat::PostThreadMessage(self, postedMessage, 0, 0);
        return false;
    }

    static inline std::atomic<plat::DWORD> postTo{0};
    static inline std::atomic<plat::UINT> postedMessage{0};
    static constexpr plat::RealWindowCalls kCalls{
        [] { return true; },
        [](plat::HWND) -> plat::BOOL { return 0; },
        [](plat::DWORD, plat::HWND, plat::MSG*) { return false; },
        [](plat::HWND) {},
        [] {},
        [](const plat::MSG&) {},
        &AskForTheScreen,
        [] {},
    };
};

} // namespace systemtest
