#pragma once
// The termination signals of the process (SIGINT, SIGTERM) as calls on a watcher thread, so
// that the program can turn them into its normal shut-down (a close of its main frame)
// instead of dying in the middle of a write. Also makes a file-size limit answer writes with
// an error rather than ending the process, and a closed pipe answer with an error.
#include <functional>

namespace plat {

class SignalWatch {
public:
    // Called on the watcher thread with the signal number, once per signal that arrives.
    using Handler = std::function<void(int signal)>;

    // Blocks SIGINT and SIGTERM in the calling thread (threads made later inherit that) and
    // starts the watcher; SIGXFSZ and SIGPIPE are ignored. Make it before any other thread.
    explicit SignalWatch(Handler handler);
    // Stops the watcher; the signals stay blocked (a late one is lost, as the program ends).
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Whether the watcher runs.
    bool IsActive() const { return active_; }

private:
    void Watch();

    Handler handler_;
    int signalFd_ = -1;
    int stopFd_ = -1;
    bool active_ = false;
    struct Thread;
    Thread* thread_ = nullptr;
};

} // namespace plat
