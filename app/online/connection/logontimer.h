#pragma once
// LogonTimer: a one-shot timer of the user-interface thread that calls its link with itself
// when the log-on answer has not come in time.
#include "framework/base/link.h"

#include <cstdint>

class LogonTimer {
public:
    LogonTimer(const Link& handler, std::uint32_t milliseconds);
    LogonTimer(const LogonTimer&) = delete;
    LogonTimer& operator=(const LogonTimer&) = delete;
    ~LogonTimer();

    // Starts or restarts the period.
    void Start();
    void Stop();
    bool IsActive() const { return id_ != 0; }

private:
    static void Expired(void* timer);

    Link handler_;
    std::uint32_t milliseconds_;
    std::uintptr_t id_ = 0;
};
