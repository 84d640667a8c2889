#pragma once
// ActionDelayQueue: holds a game session's outgoing messages back for a number of seconds, so
// that transmitted moves keep pace with a delayed video stream. Entries leave in the order they
// came, through the sender; the host's 1000 ms timer drives the queue.
#include "app/online/connection/socketsmessage.h"

#include <cstdint>
#include <deque>
#include <functional>

class SessionHost;

class ActionDelayQueue {
public:
    static constexpr std::uint32_t kTimerPeriod = 1000;
    using Sender = std::function<void(SocketsMessage&)>;

    ActionDelayQueue(SessionHost& host, Sender sender);
    // Drops the entries unsent.
    ~ActionDelayQueue();
    ActionDelayQueue(const ActionDelayQueue&) = delete;
    ActionDelayQueue& operator=(const ActionDelayQueue&) = delete;

    // Appends a copy stamped with the tick count and starts the timer.
    void Enqueue(const SocketsMessage& message);
    // Each tick: every entry older than delay × 1000 ms leaves, younger ones stay; the timer
    // runs on while entries remain.
    void OnTimer();
    // Stops the timer and sends every entry in order.
    void Flush();

    void SetDelay(std::int32_t seconds) { delay_ = seconds; }
    std::int32_t GetDelay() const { return delay_; }
    std::size_t GetCount() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t stamp;
        SocketsMessage message;
    };

    SessionHost& host_;
    Sender sender_;
    std::deque<Entry> entries_;
    std::int32_t delay_ = 0;
};
