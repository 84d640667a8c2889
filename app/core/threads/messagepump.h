#pragma once
// How a wait on the user-interface thread keeps the thread's messages flowing. The feedback
// manager, which sits above the threads, installs the program's pump when it is made; without one
// a wait dispatches the thread's own waiting messages.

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
