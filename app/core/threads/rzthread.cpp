/*
 * Runs one piece of work per thread and reports its end to the creating thread. The constructor
 * registers a completion record, Start launches ThreadMain and posts the execute message, and
 * ExitInstance posts the thread's number to the creator's window, where CompletionProc looks up
 * the record and runs its handler. The RZThread and its running thread share a State, and the
 * registry is shared by all threads under its own lock. Removing a record is what cancels a
 * completion, even one already posted.
 */
#include "app/core/threads/rzthread.h"

#include "app/core/threads/critseclock.h"
#include "platform/message.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::atomic<std::int32_t> nextNumber{0};

// The registered thread messages.
struct ThreadMessages {
    plat::UINT execute = plat::RegisterWindowMessage("RZThreadExecute");
    plat::UINT abort = plat::RegisterWindowMessage("RZThreadAbort");
    plat::UINT kill = plat::RegisterWindowMessage("RZThreadKill");
    plat::UINT terminated = plat::RegisterWindowMessage("RZThreadTerminated");
};

const ThreadMessages& Messages() {
    static const ThreadMessages messages;
    return messages;
}

// The completion registry, guarded by its lock; it lives for the whole process.
struct CompletionRegistry {
    CritSecLock lock;
    std::array<ThreadCompletion*, RZThread::MaxCompletions> records{};
    int count = 0;
};

CompletionRegistry& Registry() {
    // Allocated and not deleted, so a detached thread that ends during program exit can still
    // remove its record.
    static CompletionRegistry* registry = new CompletionRegistry;
    return *registry;
}

// Takes "RZThreadTerminated" on the creating thread and runs the record's handler.
plat::LRESULT CompletionProc(plat::HWND, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    if (message != Messages().terminated)
        return 0;
    // The message carries the number, not a pointer: if the record was removed after the post, the
    // lookup gives null and the message is dropped.
    if (ThreadCompletion* record = RZThread::FindCompletion(static_cast<std::int32_t>(wParam)))
        record->handler(record);
    return 0;
}

// The window of a thread that receives the completions of the threads it made; it ends
// with the thread.
struct CompletionWindow {
    plat::HWND window = nullptr;
    ~CompletionWindow() {
        if (window)
            plat::DestroyWindow(window);
    }
};

// Made on first use, so one window serves all the RZThreads a thread creates.
thread_local CompletionWindow completionWindow;

plat::HWND CompletionWindowOfThisThread() {
    if (!completionWindow.window)
        completionWindow.window = plat::CreateMessageWindow(&CompletionProc);
    return completionWindow.window;
}

} // namespace

// Held by both the RZThread and ThreadMain, so a detached thread can go on using it after the
// RZThread is gone.
struct RZThread::State {
    Link work;
    void* data = nullptr;
    Link completion;
    std::int32_t number = 0;
    bool registered = false;
    plat::HWND creatorWindow = nullptr;

    // Looked at twice: before the work, to skip it, and in ExitInstance, to leave out the
    // completion.
    std::atomic<bool> aborted{false};
    std::atomic<bool> stopRequested{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = false;    // guarded by mutex
    bool finished = false; // guarded by mutex
    plat::DWORD threadId = 0;
};

RZThread::RZThread(const Link& work, void* data, const Link& completion)
    : number_(nextNumber.fetch_add(1)), state_(std::make_shared<State>()) {
    state_->work = work;
    state_->data = data;
    state_->completion = completion;
    state_->number = number_;
    auto* record = new ThreadCompletion{completion, &RZThread::RunCompletion,
                                        plat::GetCurrentThreadId(), number_};
    // With the registry full the record is deleted at once; the work still runs, but ExitInstance
    // posts no completion.
    state_->registered = RegisterCompletion(record);
    if (!state_->registered)
        delete record;
    // The window must be made here, on the creating thread, because its messages arrive on the
    // thread that made it.
    if (completion.IsSet())
        state_->creatorWindow = CompletionWindowOfThisThread();
}

RZThread::~RZThread() {
    RemoveCompletion(number_);
    if (!thread_.joinable())
        return;
    // A thread cannot join itself, and joining an unfinished one would block until its work ends.
    // Both cases detach, since destroying a joinable std::thread terminates the program.
    if (thread_.get_id() != std::this_thread::get_id() && IsFinished())
        thread_.join();
    else
        thread_.detach();
}

void RZThread::Start(int) {
    if (thread_.joinable())
        return;
    thread_ = std::thread(&RZThread::ThreadMain, state_);
    std::unique_lock lock(state_->mutex);
    // Waiting for ready makes threadId valid and the queue exist before the post below.
    state_->changed.wait(lock, [this] { return state_->ready; });
    plat::PostThreadMessage(state_->threadId, Messages().execute, 0, 0);
}

void RZThread::Abort() {
    const std::lock_guard lock(state_->mutex);
    if (state_->finished)
        return;
    // If the work is already running, the loop reads this message only after the work returns, so
    // it stops the completion and not the work.
    if (state_->ready)
        plat::PostThreadMessage(state_->threadId, Messages().abort, 0, 0);
    else
        state_->aborted = true; // not started yet: it will do no work
}

plat::DWORD RZThread::Wait(plat::DWORD milliseconds) {
    std::unique_lock lock(state_->mutex);
    if (state_->finished)
        return plat::WAIT_OBJECT_0;
    // Also taken after a Kill that timed out, as the thread is detached by then.
    if (!thread_.joinable())
        return plat::WAIT_TIMEOUT;
    const auto finished = [this] { return state_->finished; };
    if (milliseconds == plat::INFINITE)
        state_->changed.wait(lock, finished);
    else
        state_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), finished);
    return state_->finished ? plat::WAIT_OBJECT_0 : plat::WAIT_TIMEOUT;
}

plat::DWORD RZThread::AbortAndWait(plat::DWORD milliseconds) {
    if (IsFinished())
        return plat::WAIT_OBJECT_0;
    Abort();
    return Wait(milliseconds);
}

plat::DWORD RZThread::Kill(plat::DWORD milliseconds) {
    state_->stopRequested = true;
    // Set directly rather than by message, so an execute message still in the queue starts no work
    // and a running work ends without posting its completion.
    state_->aborted = true;
    RemoveCompletion(number_);
    if (!thread_.joinable())
        return plat::WAIT_OBJECT_0;
    {
        // ExitInstance sets finished under this mutex, so while it is held and finished is false,
        // threadId still belongs to a living thread.
        const std::lock_guard lock(state_->mutex);
        if (!state_->finished)
            plat::PostThreadMessage(state_->threadId, Messages().kill, 0, 0);
    }
    const plat::DWORD result = Wait(milliseconds);
    // Once finished is set the thread has only to return from ThreadMain, so the join is short.
    // Kill(0) during a long work gets WAIT_TIMEOUT and detaches instead.
    if (result == plat::WAIT_OBJECT_0)
        thread_.join();
    else
        thread_.detach(); // it ends on its own; its completion is gone
    return result;
}

bool RZThread::IsStopRequested() const {
    return state_->stopRequested;
}

bool RZThread::IsFinished() const {
    const std::lock_guard lock(state_->mutex);
    return state_->finished;
}

void RZThread::ThreadMain(std::shared_ptr<State> state) {
    InitInstance(*state);
    const ThreadMessages& messages = Messages();
    plat::MSG msg;
    while (plat::GetMessage(&msg, nullptr, 0, 0)) {
        // Window messages go to their window's procedure; the thread's own messages have no window
        // and are told apart by their registered ids.
        if (msg.hwnd) {
            plat::DispatchMessage(&msg);
        } else if (msg.message == messages.execute) {
            if (!state->aborted)
                state->work.Call(state->data);
            // Posted whether or not the work was skipped, so the loop ends after one execute
            // message.
            plat::PostQuitMessage(0);
        } else if (msg.message == messages.abort) {
            state->aborted = true;
        } else if (msg.message == messages.kill) {
            state->aborted = true;
            break;
        }
    }
    ExitInstance(*state);
}

bool RZThread::InitInstance(State& state) {
    plat::MSG msg;
    // Peeking creates the thread's message queue, which must exist before ready tells Start that
    // it may post.
    plat::PeekMessage(&msg, nullptr, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE);
    const std::lock_guard lock(state.mutex);
    state.threadId = plat::GetCurrentThreadId();
    state.ready = true;
    state.finished = false;
    state.changed.notify_all();
    return true;
}

void RZThread::ExitInstance(State& state) {
    const bool deliver = !state.aborted && state.registered && state.completion.IsSet();
    // The post comes before finished is set, so whoever sees the thread finished knows its
    // completion was already sent. When none is sent, or the post fails, no handler will remove
    // the record, so it is removed here to free its place.
    if (!deliver || !plat::PostMessage(state.creatorWindow, Messages().terminated,
                                       static_cast<plat::WPARAM>(state.number), 0))
        RemoveCompletion(state.number);
    const std::lock_guard lock(state.mutex);
    state.finished = true;
    state.changed.notify_all();
}

void RZThread::RunCompletion(ThreadCompletion* record) {
    // The link may delete the RZThread, which drops the record: copy what is needed first.
    const Link link = record->link;
    const std::int32_t number = record->number;
    link.Call(nullptr);
    // Does nothing if the link already deleted the RZThread, whose destructor removed the record.
    RemoveCompletion(number);
}

bool RZThread::RegisterCompletion(ThreadCompletion* record) {
    CompletionRegistry& registry = Registry();
    const CritSecGuard guard(registry.lock);
    if (registry.count >= MaxCompletions)
        return false;
    registry.records[registry.count++] = record;
    return true;
}

ThreadCompletion* RZThread::FindCompletion(std::int32_t number) {
    CompletionRegistry& registry = Registry();
    const CritSecGuard guard(registry.lock);
    for (int i = registry.count - 1; i >= 0; --i) {
        if (registry.records[i]->number == number)
            return registry.records[i];
    }
    return nullptr;
}

void RZThread::RemoveCompletion(std::int32_t number) {
    CompletionRegistry& registry = Registry();
    const CritSecGuard guard(registry.lock);
    int kept = 0;
    // Closes the gaps in place and keeps the order, as kept never passes i: with numbers 4, 7, 9,
    // removing 7 moves 9 to index 1 and leaves a count of 2.
    for (int i = 0; i < registry.count; ++i) {
        if (registry.records[i]->number == number)
            delete registry.records[i];
        else
            registry.records[kept++] = registry.records[i];
    }
    registry.count = kept;
}

int RZThread::GetCompletionCount() {
    CompletionRegistry& registry = Registry();
    const CritSecGuard guard(registry.lock);
    return registry.count;
}
