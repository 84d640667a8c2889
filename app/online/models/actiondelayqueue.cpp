/*
 * Messages go into a deque with the host's tick count, and the host's timer is kept in step with
 * whether entries remain. Enqueue starts it, OnTimer releases what has aged enough, and Flush
 * ignores age.
 */
#include "app/online/models/actiondelayqueue.h"

#include "app/online/models/sessionhost.h"

#include <algorithm>

ActionDelayQueue::ActionDelayQueue(SessionHost& host, Sender sender)
    : host_(host), sender_(std::move(sender)) {}

ActionDelayQueue::~ActionDelayQueue() {
    host_.SetDelayTimer(*this, false);
}

void ActionDelayQueue::Enqueue(const SocketsMessage& message) {
    entries_.push_back({host_.Now(), message});
    host_.SetDelayTimer(*this, true);
}

void ActionDelayQueue::OnTimer() {
    const std::uint32_t now = host_.Now();
    const std::int64_t held = static_cast<std::int64_t>(delay_) * 1000;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // The tick count wraps; the age is the distance either way.
        const std::uint32_t forward = now - entry->stamp;
        // Stamp 0xFFFFFF00 and now 0x100 give forward 0x200, so the age is 512 ms despite the
        // wrap.
        const std::uint32_t age = std::min(forward, entry->stamp - now);
        // Strictly older: with a delay of 3, age 3000 stays and 3001 leaves.
        if (static_cast<std::int64_t>(age) > held) {
            SocketsMessage message = std::move(entry->message);
            entry = entries_.erase(entry);
            sender_(message);
        } else {
            ++entry;
        }
    }
    host_.SetDelayTimer(*this, !entries_.empty());
}

void ActionDelayQueue::Flush() {
    host_.SetDelayTimer(*this, false);
    // The front is removed before its send, so no iterator is held across the sender call.
    while (!entries_.empty()) {
        SocketsMessage message = std::move(entries_.front().message);
        entries_.pop_front();
        sender_(message);
    }
}
