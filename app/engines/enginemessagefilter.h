#pragma once
// The path of an engine's info batches to the user-interface thread: the table of thread
// callbacks (at most 100 links reached by index) and the engine-message filter, a
// message-only window of the user-interface thread that takes the registered message
// "TARVXFRAMEWORK_WINDOW_MSG" posted from any thread and calls the callback of the index in
// the first message argument with the buffer in the second. Batches posted from one thread
// arrive in the order they were posted. A reader whose engine is owned by another thread (a
// Monte Carlo worker) may be routed to that thread's inbox instead.
#include "framework/base/link.h"
#include "platform/system/messagequeue.h"

#include <array>
#include <cstdint>
#include <mutex>

class DataBuffer;

namespace ChessEngine64 {

class EngineInbox;

class EngineMessageFilter {
public:
    static constexpr int kMaxCallbacks = 100;

    // The filter of the process; the first call makes its window on the calling thread, which
    // must be the user-interface thread.
    static EngineMessageFilter& Get();

    // Enters the link in the first free entry; answers its index, -1 when all 100 are taken.
    int RegisterThreadCallback(const Link& link);
    // Empties the entry holding an equal link, and its route; false when none does.
    bool UnregisterThreadCallback(const Link& link);
    // Posts the buffer (ownership passes) for the callback of the index; from any thread.
    // A routed index puts it into its inbox, which wakes its owner only when wake is true;
    // otherwise it goes to the window. False, with the buffer freed, when the index is out
    // of range or the window is gone.
    bool Post(std::int32_t index, DataBuffer* batch, bool wake = true);
    // From now on the batches of the index go to the inbox (not owned; null: to the window
    // again). Routing back is done by the inbox's owner, which then delivers what its inbox
    // still holds before anything posted later reaches the window.
    void Route(std::int32_t index, EngineInbox* inbox);
    // The registered message number.
    std::uint32_t Message() const { return message; }
    // A batch taken from the user-interface thread's queue: a batch of a routed index, posted
    // before the route was set, joins the inbox; any other is handed to its callback.
    void DispatchThreadCallback(std::uintptr_t index, DataBuffer* batch);
    // Calls the callback of the index with the buffer, which the callback then owns; a buffer
    // for an empty entry is freed here. The thread that owns the reader's engine.
    void CallThreadCallback(std::uintptr_t index, DataBuffer* batch);

private:
    EngineMessageFilter();
    static plat::LRESULT WindowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);

    std::mutex lock;
    std::array<Link, kMaxCallbacks> entries{};
    std::array<EngineInbox*, kMaxCallbacks> routes{};
    std::uint32_t message = 0;
    plat::HWND window = nullptr;
};

} // namespace ChessEngine64
