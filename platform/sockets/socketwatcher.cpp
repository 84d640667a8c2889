#include "platform/sockets/socketwatcher.h"

#include "platform/sockets/streamsocket.h"
#include "platform/system/message.h"
#include "platform/system/messagequeue.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

struct Registration {
    int descriptor = -1;
    StreamSocket* socket = nullptr;
    HWND window = nullptr;
    int armed = 0;
};

UINT SocketEventMessage() {
    static const UINT message = RegisterWindowMessage("ArdenixSocketEvent");
    return message;
}

// Runs on the registering thread: hands the event to the socket while it is still registered.
LRESULT SocketEventProc(HWND, UINT message, WPARAM wParam, LPARAM lParam);

class Watcher {
public:
    static Watcher& Get() {
        // Lives as long as the process: the thread may still be polling at exit.
        static Watcher* watcher = new Watcher();
        return *watcher;
    }

    std::uint64_t Add(int descriptor, StreamSocket* socket) {
        thread_local HWND window = CreateMessageWindow(&SocketEventProc);
        std::lock_guard<std::mutex> guard(mutex_);
        const std::uint64_t id = ++lastId_;
        registrations_[id] = Registration{descriptor, socket, window, 0};
        return id;
    }

    void Remove(std::uint64_t id) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            registrations_.erase(id);
        }
        Wake();
    }

    void Arm(std::uint64_t id, int events) {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            const auto found = registrations_.find(id);
            if (found == registrations_.end() || (found->second.armed & events) == events)
                return;
            found->second.armed |= events;
        }
        Wake();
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

private:
    Watcher() {
        // A peer that went away must answer a write with an error, not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
            wake_[0] = wake_[1] = -1;
        SocketEventMessage();
        std::thread([this] { Run(); }).detach();
    }

    void Wake() {
        const char byte = 1;
        [[maybe_unused]] const auto written = write(wake_[1], &byte, 1);
    }

    void Run() {
        std::vector<pollfd> polled;
        std::vector<std::uint64_t> ids;
        for (;;) {
            polled.assign(1, pollfd{wake_[0], POLLIN, 0});
            ids.assign(1, 0);
            {
                std::lock_guard<std::mutex> guard(mutex_);
                for (const auto& [id, entry] : registrations_) {
                    if (entry.armed == 0)
                        continue;
                    short events = 0;
                    if (entry.armed & kSocketRead)
                        events |= POLLIN;
                    if (entry.armed & kSocketWrite)
                        events |= POLLOUT;
                    polled.push_back(pollfd{entry.descriptor, events, 0});
                    ids.push_back(id);
                }
            }
            if (poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR)
                continue;
            if (polled[0].revents & POLLIN) {
                char drain[64];
                while (read(wake_[0], drain, sizeof drain) > 0) {
                }
            }
            std::lock_guard<std::mutex> guard(mutex_);
            for (std::size_t k = 1; k < polled.size(); ++k)
                Fire(ids[k], polled[k].revents);
        }
    }

    void Fire(std::uint64_t id, short revents) {
        if (revents == 0)
            return;
        const auto found = registrations_.find(id);
        if (found == registrations_.end())
            return;
        Registration& entry = found->second;
        int fired = 0;
        if (revents & (POLLERR | POLLHUP | POLLNVAL))
            fired = entry.armed;
        if (revents & POLLIN)
            fired |= entry.armed & kSocketRead;
        if (revents & POLLOUT)
            fired |= entry.armed & kSocketWrite;
        entry.armed &= ~fired;
        if (fired != 0)
            PostMessage(entry.window, SocketEventMessage(), static_cast<WPARAM>(id),
                        static_cast<LPARAM>(fired));
    }

    std::mutex mutex_;
    std::map<std::uint64_t, Registration> registrations_;
    std::uint64_t lastId_ = 0;
    int wake_[2] = {-1, -1};
};

LRESULT SocketEventProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != SocketEventMessage())
        return 0;
    const auto id = static_cast<std::uint64_t>(wParam);
    const auto fired = static_cast<int>(lParam);
    // Read first: a peer's last bytes and its close come before a write failure.
    for (const int event : {kSocketRead, kSocketWrite}) {
        if (!(fired & event))
            continue;
        StreamSocket* socket = Watcher::Get().Find(id);
        if (!socket)
            return 0;
        socket->Deliver(event, 0);
    }
    return 1;
}

} // namespace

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

} // namespace plat
