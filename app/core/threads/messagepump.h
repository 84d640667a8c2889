#pragma once
// How a wait on the user-interface thread keeps the thread's messages flowing: the program's
// pump, the application's idle handlers that the waits and the pump run, and the wake that ends
// a wait early. The feedback manager, which sits above the threads, installs the program's pump
// when it is made; without one a wait dispatches the thread's own waiting messages.
#include <cstdint>

class HdlChain;

class MessagePump {
public:
    virtual ~MessagePump() = default;
    // Dispatches the messages waiting now as the program pumps them; answers whether one waited.
    virtual bool ProcessPendingMessages() = 0;
};

// Installs the program's pump (not owned; null removes it).
void SetMessagePump(MessagePump* pump);
// Lets the waiting messages through: the installed pump's, or one message of the calling thread
// without one.
void PumpWaitingMessages();
// Dispatches one waiting message of the calling thread; false when none waited or the one first
// in the queue is the quit, which is left for the main loop.
bool PumpThreadMessage();

// The application's idle handlers that the waits and the pump's idle step run (not owned; null
// for none).
void SetApplicationIdleHandlers(HdlChain* handlers);
// The installed idle handlers, or null.
HdlChain* GetApplicationIdleHandlers();

// Ends the running wait early (from any thread): sets the wake flag and wakes the waiting thread.
// A wake while no wait runs is kept and ends the next wait at once, so that none is lost.
void WakeWaitingLoop();

// A wait that WakeWaitingLoop ends early: the calling thread is the waiting one while the scope
// lives (an outer waiting thread comes back after it), and its end clears the wake flag.
class WakeableWait {
public:
    WakeableWait();
    ~WakeableWait();
    WakeableWait(const WakeableWait&) = delete;
    WakeableWait& operator=(const WakeableWait&) = delete;

    // Whether WakeWaitingLoop was called since the flag was last cleared.
    bool IsWoken() const;

private:
    std::uint32_t outerWaiter_;
};
