/*
 * Lets one instance per name and user hold a file lock, and lets later starts send it a text over
 * a local socket. The first instance calls Acquire and then Listen, whose thread runs Serve and
 * passes each accepted text to the receiver. A start that fails to get the lock can use
 * SendToRunning, which needs only the socket's path. Both paths are derived from the name in the
 * constructor, so every start must use the same name.
 */
#include "platform/system/singleinstance.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace plat {

namespace {

// The longest text a later start may send.
constexpr std::size_t kMaxInstanceText = 4096;

// Replaces everything that might not suit a file name, above all the slash, which would lead into
// another folder: "My App/1" becomes "My_App_1". Names that differ only in replaced characters
// share one lock.
std::string SafeName(const std::string& name) {
    std::string safe;
    for (char c : name)
        safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')
                    ? c
                    : '_';
    return safe.empty() ? std::string("instance") : safe;
}

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return runtime;
    const char* temporary = std::getenv("TMPDIR");
    return std::string(temporary && *temporary ? temporary : "/tmp");
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The address field has a fixed size and must also hold the closing zero, so a path that just
    // fills it is refused, not cut.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

struct SingleInstance::Thread {
    std::thread thread;
};

SingleInstance::SingleInstance(const std::string& name) {
    // XDG_RUNTIME_DIR belongs to one user, while a temporary folder may be shared, so there the
    // user's number is added: "app" for user 1000 in /tmp gives /tmp/app-1000.lock.
    const bool private_ = std::getenv("XDG_RUNTIME_DIR") && *std::getenv("XDG_RUNTIME_DIR");
    const std::string base =
        RuntimeFolder() + "/" +
        (private_ ? SafeName(name) : SafeName(name) + "-" + std::to_string(::getuid()));
    lockPath_ = base + ".lock";
    socketPath_ = base + ".socket";
}

// The order matters: the thread ends before its descriptors are closed, and the socket file goes
// while the lock is still held. Were the lock released first, a new instance could bind its socket
// and have it deleted here.
SingleInstance::~SingleInstance() {
    if (thread_) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
        thread_->thread.join();
        delete thread_;
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath_.c_str());
    }
    if (stopFd_ >= 0)
        ::close(stopFd_);
    if (lockFd_ >= 0)
        ::close(lockFd_); // releases the lock
}

// False means either that another instance holds the lock or that the lock file could not be
// opened. The lock hangs on the open descriptor and not on the file's existence, so the system
// drops it when a process crashes and a file left behind does no harm.
bool SingleInstance::Acquire() {
    lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0)
        return false;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    return true;
}

bool SingleInstance::Listen(Receiver receiver) {
    sockaddr_un address;
    // Without the lock, the unlink below could take away the socket of an instance that is
    // running.
    if (lockFd_ < 0 || !SocketAddress(socketPath_, address))
        return false;
    ::unlink(socketPath_.c_str()); // a socket left by an instance that crashed
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 ||
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 4) != 0)
        return false;
    ::chmod(socketPath_.c_str(), 0600);
    // Made before the thread, which polls it from its first turn.
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (stopFd_ < 0)
        return false;
    // Set before the thread starts, since Serve reads it without a lock.
    receiver_ = std::move(receiver);
    thread_ = new Thread{std::thread([this] { Serve(); })};
    return true;
}

// Handles one connection at a time and calls the receiver on this thread; while the receiver runs,
// further starts wait in the socket's queue.
void SingleInstance::Serve() {
    pollfd watched[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0)
            continue;
        // Tested before accept, which would block if only the stop had woken the poll.
        if (watched[1].revents)
            return;
        const int peer = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            continue;
        // Only the same user may talk to the instance.
        ucred credentials{};
        socklen_t length = sizeof credentials;
        std::string text;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
            credentials.uid == ::getuid()) {
            // One letter past the limit is read, so that a longer text is dropped below
            // instead of handed on cut.
            pollfd reading{peer, POLLIN, 0};
            char chunk[512];
            // Each wait for more lasts at most a second, so a sender that connects and stays
            // silent cannot hold up the others for good. What came before such a pause is still
            // handed on.
            while (text.size() <= kMaxInstanceText && ::poll(&reading, 1, 1000) > 0) {
                const ssize_t got = ::read(peer, chunk, sizeof chunk);
                // Zero means that the sender has closed its end, which marks the end of the text.
                if (got <= 0)
                    break;
                text.append(chunk, static_cast<std::size_t>(got));
            }
        }
        ::close(peer);
        if (!text.empty() && text.size() <= kMaxInstanceText && receiver_)
            receiver_(text);
    }
}

// True means that every byte was written to the socket, not that the receiver got the text: one
// longer than the limit is still dropped by Serve. An empty text only tests whether something is
// listening.
bool SingleInstance::SendToRunning(const std::string& text) const {
    sockaddr_un address;
    if (!SocketAddress(socketPath_, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Fails when no instance listens, also when a crashed one left its socket file behind.
    bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    std::size_t done = 0;
    // A write may take only part of the text, so the rest is sent from where it stopped.
    while (sent && done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written <= 0)
            sent = false;
        else
            done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    return sent;
}

} // namespace plat
