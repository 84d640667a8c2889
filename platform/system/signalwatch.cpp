/*
 * Takes SIGINT and SIGTERM from a descriptor on a thread of its own, so the handler runs as
 * ordinary code and not inside a signal handler. A second descriptor, written by the destructor,
 * ends the thread.
 */
#include "platform/system/signalwatch.h"

#include <csignal>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace plat {

struct SignalWatch::Thread {
    std::thread thread;
};

SignalWatch::SignalWatch(Handler handler) : handler_(std::move(handler)) {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Has to come before the watcher starts, as the new thread inherits the mask; a thread with
    // the signals unblocked could still be ended by them.
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        return;
    signalFd_ = ::signalfd(-1, &set, SFD_CLOEXEC);
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    // Whichever descriptor did open is closed by the destructor; the watcher stays inactive.
    if (signalFd_ < 0 || stopFd_ < 0)
        return;
    active_ = true;
    thread_ = new Thread{std::thread([this] { Watch(); })};
}

SignalWatch::~SignalWatch() {
    if (thread_) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
        // The thread polls both descriptors, so they may be closed only after it has ended.
        thread_->thread.join();
        delete thread_;
    }
    if (signalFd_ >= 0)
        ::close(signalFd_);
    if (stopFd_ >= 0)
        ::close(stopFd_);
}

void SignalWatch::Watch() {
    pollfd watched[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0)
            continue;
        // Looked at first, so once a stop is seen no further signal reaches the handler.
        if (watched[1].revents)
            return;
        signalfd_siginfo info{};
        if (watched[0].revents && ::read(signalFd_, &info, sizeof info) == sizeof info)
            handler_(static_cast<int>(info.ssi_signo));
    }
}

} // namespace plat
