#pragma once
// One running instance per name: a lock file (flock) in the user's runtime folder tells
// whether another instance runs, and a local socket beside it carries short texts from a
// later start to the running one (to raise its window, or a document command).
#include <functional>
#include <string>

namespace plat {

class SingleInstance {
public:
    // Called on the listener thread with each text a later start sends: 1 to 4096 bytes; a
    // longer text is dropped.
    using Receiver = std::function<void(const std::string& text)>;

    // Names the lock file "<name>.lock" and the socket "<name>.socket" in $XDG_RUNTIME_DIR
    // (else in the temporary folder, with the user id in the name). The name is reduced to
    // letters, digits, '-', '_' and '.'.
    explicit SingleInstance(const std::string& name);
    // Stops listening, removes the socket and releases the lock.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock; false when another instance holds it (or the lock file cannot be made).
    bool Acquire();
    // While the lock is held: listens on the socket and hands each text to the receiver.
    bool Listen(Receiver receiver);
    // Sends the text to the instance that holds the lock; false when none listens.
    bool SendToRunning(const std::string& text) const;

    const std::string& GetLockPath() const { return lockPath_; }
    const std::string& GetSocketPath() const { return socketPath_; }

private:
    void Serve();

    std::string lockPath_;
    std::string socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int stopFd_ = -1;
    Receiver receiver_;
    struct Thread;
    Thread* thread_ = nullptr;
};

} // namespace plat
