#include "platform/sockets/socketwatcher.h"

#include "platform/sockets/streamsocket.h"
#include "platform/system/message.h"
#include "platform/system/messagequeue.h"

#include <csignal>
#include <map>
#include <mutex>
#include <sys/epoll.h>
#include <unistd.h>

namespace plat {
namespace {

struct Registration {
    int descriptor = -1;
    StreamSocket* socket = nullptr;
    HWND window = nullptr;
    int epoll = -1;
    int armed = 0;
};

UINT SocketEventMessage() {
    static const UINT message = RegisterWindowMessage("ArdenixSocketEvent");
    return message;
}

// Runs on a thread whose readiness set became readable, from inside its wait for messages.
void TakeOwnEvents();

// The sockets of one thread are watched by that thread itself: their readiness set is a wait
// source of its message queue, so an event wakes the thread once, not a watcher thread and then
// the thread.
struct ThreadWatch {
    ThreadWatch()
        : epoll(epoll_create1(EPOLL_CLOEXEC)), window(CreateMessageWindow(&SocketNotifyHook)) {
        SetThreadWaitSource(epoll, &TakeOwnEvents);
    }
    ~ThreadWatch() {
        if (epoll >= 0)
            close(epoll);
    }
    ThreadWatch(const ThreadWatch&) = delete;
    ThreadWatch& operator=(const ThreadWatch&) = delete;

    const int epoll;
    const HWND window;
};

ThreadWatch& OwnWatch() {
    thread_local ThreadWatch watch;
    return watch;
}

class Watcher {
public:
    static Watcher& Get() {
        // Lives as long as the process: sockets may still be closed during exit.
        static Watcher* watcher = new Watcher();
        return *watcher;
    }

    std::uint64_t Add(int descriptor, StreamSocket* socket) {
        const ThreadWatch& own = OwnWatch();
        std::lock_guard<std::mutex> guard(mutex_);
        const std::uint64_t id = ++lastId_;
        registrations_[id] = Registration{descriptor, socket, own.window, own.epoll, 0};
        epoll_event event{};
        event.events = EPOLLONESHOT;
        event.data.u64 = id;
        epoll_ctl(own.epoll, EPOLL_CTL_ADD, descriptor, &event);
        return id;
    }

    void Remove(std::uint64_t id) {
        std::lock_guard<std::mutex> guard(mutex_);
        const auto found = registrations_.find(id);
        if (found == registrations_.end())
            return;
        epoll_ctl(found->second.epoll, EPOLL_CTL_DEL, found->second.descriptor, nullptr);
        registrations_.erase(found);
    }

    void Arm(std::uint64_t id, int events) {
        std::lock_guard<std::mutex> guard(mutex_);
        const auto found = registrations_.find(id);
        if (found == registrations_.end() || (found->second.armed & events) == events)
            return;
        found->second.armed |= events;
        Watch(id, found->second);
    }

    void Post(std::uint64_t id, int event) {
        std::lock_guard<std::mutex> guard(mutex_);
        const auto found = registrations_.find(id);
        if (found != registrations_.end())
            PostMessage(found->second.window, SocketEventMessage(), static_cast<WPARAM>(id),
                        static_cast<LPARAM>(event));
    }

    StreamSocket* Find(std::uint64_t id) {
        std::lock_guard<std::mutex> guard(mutex_);
        const auto found = registrations_.find(id);
        return found == registrations_.end() ? nullptr : found->second.socket;
    }

    // Takes what the readiness set of the calling thread reports, without waiting, and posts
    // it to the thread's sockets.
    void TakeEvents(int epoll) {
        epoll_event events[64];
        const int count = epoll_wait(epoll, events, 64, 0);
        std::lock_guard<std::mutex> guard(mutex_);
        for (int k = 0; k < count; ++k)
            Fire(events[k].data.u64, events[k].events);
    }

private:
    Watcher() {
        // A peer that went away must answer a write with an error, not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        SocketEventMessage();
    }

    // Asks the system for the armed events once.
    void Watch(std::uint64_t id, const Registration& entry) {
        epoll_event event{};
        event.events = EPOLLONESHOT;
        if (entry.armed & kSocketRead)
            event.events |= EPOLLIN;
        if (entry.armed & kSocketWrite)
            event.events |= EPOLLOUT;
        event.data.u64 = id;
        epoll_ctl(entry.epoll, EPOLL_CTL_MOD, entry.descriptor, &event);
    }

    void Fire(std::uint64_t id, std::uint32_t happened) {
        const auto found = registrations_.find(id);
        if (found == registrations_.end())
            return;
        Registration& entry = found->second;
        int fired = 0;
        if (happened & (EPOLLERR | EPOLLHUP))
            fired = entry.armed;
        if (happened & EPOLLIN)
            fired |= entry.armed & kSocketRead;
        if (happened & EPOLLOUT)
            fired |= entry.armed & kSocketWrite;
        entry.armed &= ~fired;
        // The one-shot watch has ended: what is still armed is watched anew.
        if (entry.armed != 0)
            Watch(id, entry);
        if (fired != 0)
            PostMessage(entry.window, SocketEventMessage(), static_cast<WPARAM>(id),
                        static_cast<LPARAM>(fired));
    }

    std::mutex mutex_;
    std::map<std::uint64_t, Registration> registrations_;
    std::uint64_t lastId_ = 0;
    int epoll_ = -1;
};

void TakeOwnEvents() {
    Watcher::Get().TakeEvents(OwnWatch().epoll);
}

} // namespace

LRESULT SocketNotifyHook(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto fired = static_cast<int>(lParam);
    if (message != SocketEventMessage() || !(fired & (kSocketRead | kSocketWrite)))
        return 0;
    const auto id = static_cast<std::uint64_t>(wParam);
    bool delivered = false;
    // Read first: a peer's last bytes and its close come before a write failure.
    for (const int event : {kSocketRead, kSocketWrite}) {
        if (!(fired & event))
            continue;
        // Looked up anew for each event: the read may have closed the socket.
        StreamSocket* socket = Watcher::Get().Find(id);
        if (!socket)
            break;
        socket->Deliver(event, 0);
        delivered = true;
    }
    return delivered ? 1 : 0;
}

std::uint64_t CSocketMap::Add(int descriptor, StreamSocket* socket) {
    return Watcher::Get().Add(descriptor, socket);
}

void CSocketMap::Remove(std::uint64_t id) {
    Watcher::Get().Remove(id);
}

void CSocketMap::Arm(std::uint64_t id, int events) {
    Watcher::Get().Arm(id, events);
}

void CSocketMap::Post(std::uint64_t id, int event) {
    Watcher::Get().Post(id, event);
}

UINT CSocketMap::GetEventMessage() {
    return SocketEventMessage();
}

} // namespace plat
