#pragma once
// The worker thread on which all background work runs: one piece of work on its own thread,
// its completion told back to the creating thread through that thread's message queue, so
// that the completion callback always runs there.
#include "framework/window/link.h"
#include "platform/messagequeue.h"

#include <cstdint>
#include <memory>
#include <thread>

// The completion record of one live thread, kept in the global completion registry.
struct ThreadCompletion {
    // Called on the creating thread with the record: calls the link with 0, then removes the
    // record from the registry.
    using Handler = void (*)(ThreadCompletion*);

    Link link;                     // the thread's completion link
    Handler handler = nullptr;     // run by the creating thread's message loop
    plat::DWORD creatorThread = 0; // the thread that made the RZThread
    std::int32_t number = 0;       // the thread's number
};

// One worker thread. Work runs once on the thread with the data argument; the completion
// link then runs on the creating thread when that thread next pumps its messages. The object
// belongs to its creator; destroying it drops a completion that has not run yet, and a thread
// still running then ends on its own.
class RZThread {
public:
    // The most completion records the registry holds; a thread made beyond it has none.
    static constexpr int MaxCompletions = 500;

    // Takes the next number, registers the completion record and makes the thread, not yet
    // running.
    RZThread(const Link& work, void* data, const Link& completion);
    // Drops the completion record; a finished thread is joined, a running one detached.
    ~RZThread();
    RZThread(const RZThread&) = delete;
    RZThread& operator=(const RZThread&) = delete;

    // Runs the thread, waits until its queue exists, then posts "RZThreadExecute". Linux does
    // not let normal programs raise thread priorities, so the priority is not applied.
    void Start(int priority);
    // Unless finished, asks the thread to do no work (before it starts) and to leave out the
    // completion call (during the work).
    void Abort();
    // WAIT_OBJECT_0 once the thread has finished, else WAIT_TIMEOUT after waiting up to the
    // milliseconds (at once for a thread never started).
    plat::DWORD Wait(plat::DWORD milliseconds);
    // Unless finished, Abort and then Wait.
    plat::DWORD AbortAndWait(plat::DWORD milliseconds);
    // Stops the thread the safe way: sets the stop request that the work may poll, posts
    // "RZThreadKill" and waits up to the milliseconds; a thread that has not finished by then
    // is left to end on its own, detached. The completion link never runs after a kill.
    plat::DWORD Kill(plat::DWORD milliseconds);
    // Whether Kill asked the work to stop (the work polls it).
    bool IsStopRequested() const;
    // Whether the thread has finished its message loop.
    bool IsFinished() const;
    // The thread's number: the Nth RZThread made has number N - 1.
    std::int32_t GetNumber() const { return number_; }

    // Appends the record to the registry; false (nothing kept) when it holds MaxCompletions.
    static bool RegisterCompletion(ThreadCompletion* record);
    // The last record with the number, or null.
    static ThreadCompletion* FindCompletion(std::int32_t number);
    // Deletes and removes every record with the number.
    static void RemoveCompletion(std::int32_t number);
    // The number of records in the registry.
    static int GetCompletionCount();

private:
    struct State;

    static void ThreadMain(std::shared_ptr<State> state);
    static bool InitInstance(State& state);
    static void ExitInstance(State& state);
    static void RunCompletion(ThreadCompletion* record);

    std::int32_t number_;
    std::shared_ptr<State> state_; // shared with the running thread
    std::thread thread_;
};
