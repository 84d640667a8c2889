#pragma once
// Waiting on the user-interface thread without freezing it: the pumping wait, ended early by
// WakeWaitingLoop, and a wait that dispatches nothing. The wake and the application's idle
// handlers that the wait runs belong to the threads' message pump.
#include "app/core/threads/messagepump.h"

#include <cstdint>

// Waits the time while messages keep flowing: dispatches messages (through the feedback
// manager's pump when it exists) and, when asked, runs the application's idle handlers, until
// the time has passed or WakeWaitingLoop was called. Clears the wake flag and answers the
// elapsed milliseconds.
std::uint32_t WaitPumpingMessages(std::uint32_t milliseconds, bool runIdle);
// Waits the time without dispatching messages.
void SleepOnEvent(std::uint32_t milliseconds);
