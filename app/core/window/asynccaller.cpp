/*
 * Runs calls later on the thread that made the caller, by two routes. Post normally sends the
 * pointer as a window message, which WindowProc hands to RunPosted; a call posted on that thread
 * from inside a posted call waits in pending_ for OnTimer. The two flags, set while calls run,
 * choose the route.
 */
#include "app/core/window/asynccaller.h"

#include "platform/message.h"

namespace {

AsyncCaller* globalCaller = nullptr;

} // namespace

void PostedCall::Run() const {
    if (function_)
        function_(data_);
    else
        Call(data_);
}

AsyncCaller::AsyncCaller()
    : launchMessage_(plat::RegisterWindowMessage("RZPumpedLaunch")),
      threadId_(plat::GetCurrentThreadId()),
      window_(plat::CreateMessageWindow(&AsyncCaller::WindowProc)) {
    // WindowProc finds the object through this word; messages arriving during window creation
    // still see null and are ignored.
    plat::SetWindowLongPtr(window_, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
    if (!globalCaller)
        globalCaller = this;
}

AsyncCaller::~AsyncCaller() {
    if (globalCaller == this)
        globalCaller = nullptr;
    // Calls still in the queue are taken out and deleted unrun.
    plat::MSG msg;
    // This must precede DestroyWindow, which would discard the queued messages and leak the calls
    // they carry.
    while (plat::PeekMessage(&msg, window_, launchMessage_, launchMessage_, plat::PM_REMOVE))
        delete reinterpret_cast<PostedCall*>(msg.lParam);
    plat::DestroyWindow(window_);
}

void AsyncCaller::Post(PostedCall* call) {
    const bool ownThread = plat::GetCurrentThreadId() == threadId_;
    if (ownThread && inPostedCall_ && !inTimerCall_) {
        // Every call posted during the posted call waits for the timer; none replaces another.
        pending_.emplace_back(call);
        if (!timer_.IsActive())
            timer_.Start(Link(this, static_cast<Link::Function>(&AsyncCaller::OnTimer)),
                         NestedDelay);
        return;
    }
    // Once posted, the message carries ownership of the call until RunPosted takes it.
    if (!plat::PostMessage(window_, launchMessage_, 0, reinterpret_cast<plat::LPARAM>(call)))
        delete call;
}

void AsyncCaller::PostMemberCall(LinkHdl* handler, Link::Function function, void* data) {
    Post(new PostedCall(handler, function, data));
}

void AsyncCaller::PostObjectCall(PostedCall::PlainFunction function, void* data) {
    Post(new PostedCall(function, data));
}

plat::LRESULT AsyncCaller::WindowProc(plat::HWND window, plat::UINT message, plat::WPARAM,
                                      plat::LPARAM lParam) {
    auto* caller =
        reinterpret_cast<AsyncCaller*>(plat::GetWindowLongPtr(window, plat::GWLP_USERDATA));
    if (caller && message == caller->launchMessage_)
        caller->RunPosted(reinterpret_cast<PostedCall*>(lParam));
    return 0;
}

void AsyncCaller::RunPosted(PostedCall* call) {
    const std::unique_ptr<PostedCall> owned(call);
    // A call may pump messages itself and so receive another posted call; restoring the old value
    // keeps the flag set for the outer one.
    const bool outer = inPostedCall_;
    inPostedCall_ = true;
    owned->Run();
    inPostedCall_ = outer;
}

long AsyncCaller::OnTimer(void*) {
    std::vector<std::unique_ptr<PostedCall>> calls;
    // Emptied before the first call runs, so a timer firing inside a call cannot run the same
    // calls again.
    calls.swap(pending_);
    inTimerCall_ = true;
    for (const auto& call : calls)
        call->Run();
    inTimerCall_ = false;
    return 0;
}

AsyncCaller* GetAsyncCaller() {
    return globalCaller;
}
