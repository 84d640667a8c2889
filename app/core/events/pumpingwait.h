#pragma once
// Waiting on the user-interface thread without freezing it: the pumping wait and its wake
// flag, a wait that dispatches nothing, and the application's idle handlers.
#include <cstdint>

class HdlChain;

// Waits the time while messages keep flowing: dispatches messages (through the feedback
// manager's pump when it exists) and, when asked, runs the application's idle handlers, until
// the time has passed or WakeWaitingLoop was called. Clears the wake flag and answers the
// elapsed milliseconds.
std::uint32_t WaitPumpingMessages(std::uint32_t milliseconds, bool runIdle);
// Ends a running WaitPumpingMessages early (from any thread).
void WakeWaitingLoop();
// Waits the time without dispatching messages.
void SleepOnEvent(std::uint32_t milliseconds);

// The application's idle handlers that WaitPumpingMessages and the pump's idle step run (not
// owned; null for none).
void SetApplicationIdleHandlers(HdlChain* handlers);
// The installed idle handlers, or null.
HdlChain* GetApplicationIdleHandlers();
