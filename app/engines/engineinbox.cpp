/*
 * Queues batches from other threads until the owning thread delivers them, with a mutex over the
 * queue and the wake flag. The flag outlives the notification, so a wake sent before Wait is not
 * lost.
 */
#include "app/engines/engineinbox.h"

#include "app/core/data/databuffer.h"
#include "app/engines/enginemessagefilter.h"

namespace ChessEngine64 {

EngineInbox::~EngineInbox() {
    for (const Entry& entry : batches)
        delete entry.second;
}

void EngineInbox::Put(std::int32_t index, DataBuffer* batch, bool wake) {
    {
        std::lock_guard<std::mutex> hold(lock);
        batches.emplace_back(index, batch);
        if (!wake)
            return;
        wakePending = true;
    }
    woken.notify_one();
}

void EngineInbox::Wake() {
    {
        std::lock_guard<std::mutex> hold(lock);
        wakePending = true;
    }
    woken.notify_one();
}

bool EngineInbox::Wait(std::chrono::milliseconds most) {
    std::unique_lock<std::mutex> hold(lock);
    // The condition ignores spurious wake-ups. Several wakes before one Wait count as a single
    // one.
    const bool wokenUp = woken.wait_for(hold, most, [this] { return wakePending; });
    wakePending = false;
    return wokenUp;
}

void EngineInbox::Deliver() {
    std::vector<Entry> taken;
    {
        // Swapping the queue out lets the callbacks run without the lock, so they may call Put
        // themselves; such batches wait for the next Deliver.
        std::lock_guard<std::mutex> hold(lock);
        taken.swap(batches);
    }
    EngineMessageFilter& filter = EngineMessageFilter::Get();
    for (const Entry& entry : taken)
        filter.CallThreadCallback(static_cast<std::uintptr_t>(entry.first), entry.second);
}

std::size_t EngineInbox::Size() const {
    std::lock_guard<std::mutex> hold(lock);
    return batches.size();
}

} // namespace ChessEngine64
