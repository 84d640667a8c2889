#pragma once
// The watcher of socket readiness: each thread that registers sockets watches them itself. Their
// readiness set (epoll, one shot per arming) is a wait source of the thread's message queue: while
// the thread waits for messages, what fired for the armed events is disarmed and posted to a
// message window of the thread, which hands it to the socket there. The map from registration
// numbers to sockets is shared between the threads.
#include "platform/system/messagequeue.h"

#include <cstdint>

namespace plat {

class StreamSocket;

class CSocketMap {
public:
    // Registers the socket's descriptor for the calling thread; answers its registration number.
    static std::uint64_t Add(int descriptor, StreamSocket* socket);
    // Forgets the registration; events still on their way are dropped.
    static void Remove(std::uint64_t id);
    // Watches the registration for the events (kSocketRead, kSocketWrite) until one fires.
    static void Arm(std::uint64_t id, int events);
    // Posts the event to the registering thread as if the watcher had seen it.
    static void Post(std::uint64_t id, int event);
    // The message that carries socket events: the registration number as wParam, the events
    // that fired (kSocketRead, kSocketWrite) as lParam.
    static UINT GetEventMessage();
};

// The hook of the socket event messages on the registering thread's message window: hands the
// read, then the write event of a registration that is still there to its socket. Answers 1
// when it consumed the message, 0 for another message, an unknown registration or no known
// event.
LRESULT SocketNotifyHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace plat
