#pragma once
// LobbyClock: the time source of the lobby manager: the tick count, the user's idle seconds and
// the timers of keep-alive and reconnection. The program runs on SystemLobbyClock (the platform
// tick count and timers of the user-interface thread); SteppedLobbyClock lets a test walk time
// by hand and fires the timers that fall due, in order, without waiting.
#include "framework/base/link.h"

#include <cstdint>
#include <functional>
#include <vector>

class LobbyTimer;

class LobbyClock {
public:
    virtual ~LobbyClock() = default;
    // Milliseconds since a fixed point; wraps like the 32-bit tick count.
    virtual std::uint32_t Now() const = 0;
    // Whole seconds since the user last touched the keyboard or the mouse.
    virtual std::int32_t UserIdleSeconds() const = 0;
    // Starts the timer's period from now; Disarm stops it.
    virtual void Arm(LobbyTimer& timer) = 0;
    virtual void Disarm(LobbyTimer& timer) = 0;

    // The clock lobby managers use: the installed one, else the system's.
    static LobbyClock& Get();
    // Installs a clock (not owned; null brings the system's back); answers the previous one.
    static LobbyClock* Install(LobbyClock* clock);
};

// A one-shot timer of the lobby manager: calls its link with itself once the period passed.
class LobbyTimer {
public:
    LobbyTimer() = default;
    LobbyTimer(const LobbyTimer&) = delete;
    LobbyTimer& operator=(const LobbyTimer&) = delete;
    ~LobbyTimer() { Stop(); }

    // Sets the period and handler and starts.
    void Start(const Link& handler, std::uint32_t milliseconds);
    // Starts again with the period and handler set last.
    void Start();
    void Stop();
    bool IsActive() const { return active_; }
    std::uint32_t GetPeriod() const { return period_; }

    // Called by the clock when the period passed: inactive first, then the handler.
    void Fire();

    // The clock's bookkeeping word (a platform timer id).
    std::uintptr_t clockWord = 0;

private:
    Link handler_;
    std::uint32_t period_ = 0;
    bool active_ = false;
    LobbyClock* clock_ = nullptr;
};

// The platform tick count and timers; the user's idle seconds come from the source the
// window layer installs at start-up (0 without one).
class SystemLobbyClock : public LobbyClock {
public:
    static void SetUserIdleSource(std::function<std::int32_t()> source);

    std::uint32_t Now() const override;
    std::int32_t UserIdleSeconds() const override;
    void Arm(LobbyTimer& timer) override;
    void Disarm(LobbyTimer& timer) override;
};

// Time that moves only when the test says so.
class SteppedLobbyClock : public LobbyClock {
public:
    std::uint32_t Now() const override { return now_; }
    std::int32_t UserIdleSeconds() const override { return idleSeconds; }
    void Arm(LobbyTimer& timer) override;
    void Disarm(LobbyTimer& timer) override;

    // Moves time on by the milliseconds, firing every timer that falls due on the way in the
    // order of its due time.
    void Advance(std::uint32_t milliseconds);

    std::int32_t idleSeconds = 0;

private:
    struct Due {
        LobbyTimer* timer;
        std::uint32_t at;
    };
    std::uint32_t now_ = 1000000;
    std::vector<Due> due_;
};
