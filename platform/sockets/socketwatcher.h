#pragma once
// The process's one watcher of socket readiness: a background thread waits (epoll, one shot per
// arming) on every registered socket for the events it was armed with, disarms what fired and posts
// it to a message window of the thread that registered the socket, which hands it to the socket
// there. The map from registration numbers to sockets is the only state shared between the threads.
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
};

} // namespace plat
