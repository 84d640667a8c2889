/*
 * Carries batches from engine threads to the callback registered under an index. Post puts a batch
 * into the index's inbox when a route is set and otherwise into the window's message queue; from
 * there WindowProc, DispatchThreadCallback and CallThreadCallback bring it to its link. Links and
 * routes share one lock. The batch is a raw pointer with one owner at a time, so each path either
 * passes it on or deletes it.
 */
#include "app/engines/enginemessagefilter.h"

#include "app/core/data/databuffer.h"
#include "app/engines/engineinbox.h"
#include "platform/system/message.h"

namespace ChessEngine64 {

EngineMessageFilter& EngineMessageFilter::Get() {
    static EngineMessageFilter filter;
    return filter;
}

EngineMessageFilter::EngineMessageFilter()
    : message(plat::RegisterWindowMessage("TARVXFRAMEWORK_WINDOW_MSG")),
      window(plat::CreateMessageWindow(&EngineMessageFilter::WindowProc)) {}

// Freed entries are given out again, lowest index first.
int EngineMessageFilter::RegisterThreadCallback(const Link& link) {
    std::lock_guard<std::mutex> hold(lock);
    for (int i = 0; i < kMaxCallbacks; ++i)
        if (!entries[static_cast<std::size_t>(i)].IsSet()) {
            entries[static_cast<std::size_t>(i)] = link;
            return i;
        }
    return -1;
}

bool EngineMessageFilter::UnregisterThreadCallback(const Link& link) {
    std::lock_guard<std::mutex> hold(lock);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].IsSet() && entries[i] == link) {
            entries[i] = Link();
            // The route goes with the link, so that the next link entered at this index does not
            // inherit a foreign inbox.
            routes[i] = nullptr;
            return true;
        }
    return false;
}

bool EngineMessageFilter::Post(std::int32_t index, DataBuffer* batch, bool wake) {
    if (index < 0 || index >= kMaxCallbacks) {
        delete batch;
        return false;
    }
    {
        // Under the lock, so that a batch is either in the inbox before the route is taken
        // back or goes to the window after it.
        std::lock_guard<std::mutex> hold(lock);
        if (EngineInbox* inbox = routes[static_cast<std::size_t>(index)]) {
            // Put runs with the lock held, so it must not call back into the filter: the mutex is
            // not recursive.
            inbox->Put(index, batch, wake);
            return true;
        }
    }
    // Once posted, the batch belongs to the message; only a failed post leaves it to be freed
    // here.
    if (!window || !plat::PostMessage(window, message, static_cast<plat::WPARAM>(index),
                                      reinterpret_cast<plat::LPARAM>(batch))) {
        delete batch;
        return false;
    }
    return true;
}

void EngineMessageFilter::Route(std::int32_t index, EngineInbox* inbox) {
    if (index < 0 || index >= kMaxCallbacks)
        return;
    std::lock_guard<std::mutex> hold(lock);
    routes[static_cast<std::size_t>(index)] = inbox;
}

void EngineMessageFilter::DispatchThreadCallback(std::uintptr_t index, DataBuffer* batch) {
    // The index is unsigned here, so one test covers the range; a larger one falls through to
    // CallThreadCallback, which frees the batch.
    if (index < kMaxCallbacks) {
        std::lock_guard<std::mutex> hold(lock);
        if (EngineInbox* inbox = routes[index]) {
            inbox->Put(static_cast<std::int32_t>(index), batch, true);
            return;
        }
    }
    CallThreadCallback(index, batch);
}

void EngineMessageFilter::CallThreadCallback(std::uintptr_t index, DataBuffer* batch) {
    Link target;
    if (index < kMaxCallbacks) {
        std::lock_guard<std::mutex> hold(lock);
        // The link is copied and called after the lock is released, so that the callback may
        // register, unregister or post without blocking itself.
        target = entries[index];
    }
    if (target.IsSet())
        target.Call(batch);
    else
        delete batch;
}

plat::LRESULT EngineMessageFilter::WindowProc(plat::HWND, plat::UINT message, plat::WPARAM wParam,
                                              plat::LPARAM lParam) {
    EngineMessageFilter& filter = Get();
    if (message != filter.message)
        return 0;
    filter.DispatchThreadCallback(wParam, reinterpret_cast<DataBuffer*>(lParam));
    return 1;
}

} // namespace ChessEngine64
