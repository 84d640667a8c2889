#pragma once
// Calls posted to run on the user-interface thread after the current message.
#include "framework/window/link.h"
#include "framework/window/timer.h"
#include "platform/messagequeue.h"

#include <memory>
#include <vector>

// One posted call: a link, or a plain function when one is set, called with the data word.
class PostedCall : public Link {
public:
    // A plain function that a posted call may run.
    using PlainFunction = void (*)(void*);

    // A call of the handler's member function with the data word.
    PostedCall(LinkHdl* handler, Link::Function function, void* data)
        : Link(handler, function), data_(data) {}
    // A call of the plain function with the data word.
    PostedCall(PlainFunction function, void* data) : function_(function), data_(data) {}

    // Runs the call: the plain function when set, else the link.
    void Run() const;

private:
    PlainFunction function_ = nullptr;
    void* data_ = nullptr;
};

// The one asynchronous caller of the program, made on the user-interface thread. Calls posted
// from outside a posted call go through the thread's queue as "RZPumpedLaunch"; calls posted
// from inside a posted call wait for a 50 ms framework timer, in the order they were posted.
class AsyncCaller : public LinkHdl {
public:
    // Delay of calls posted from inside a posted call.
    static constexpr std::uint32_t NestedDelay = 50;

    // Registers "RZPumpedLaunch", makes the receiving window on this thread and becomes the
    // global caller unless one exists.
    AsyncCaller();
    // Deletes the calls not yet run; stops being the global caller.
    ~AsyncCaller();
    AsyncCaller(const AsyncCaller&) = delete;
    AsyncCaller& operator=(const AsyncCaller&) = delete;

    // Takes the call and runs it later on the caller's thread. From another thread the call
    // always goes through the queue. A call that cannot be posted is deleted unrun.
    void Post(PostedCall* call);
    // Posts a call of the handler's member function with the data word.
    void PostMemberCall(LinkHdl* handler, Link::Function function, void* data);
    // Posts a call of the plain function with the data word.
    void PostObjectCall(PostedCall::PlainFunction function, void* data);

    // Whether a posted call runs now.
    bool IsInPostedCall() const { return inPostedCall_; }
    // Whether a call delivered by the timer runs now.
    bool IsInTimerCall() const { return inTimerCall_; }
    // The number of calls waiting for the timer.
    std::size_t GetPendingCount() const { return pending_.size(); }
    // The registered number of "RZPumpedLaunch".
    plat::UINT GetLaunchMessage() const { return launchMessage_; }

private:
    static plat::LRESULT WindowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    void RunPosted(PostedCall* call);
    long OnTimer(void*);

    plat::UINT launchMessage_ = 0;
    plat::DWORD threadId_ = 0;
    plat::HWND window_ = nullptr;
    Timer timer_;
    std::vector<std::unique_ptr<PostedCall>> pending_;
    bool inPostedCall_ = false;
    bool inTimerCall_ = false;
};

// The program's asynchronous caller; null before the application made it.
AsyncCaller* GetAsyncCaller();
