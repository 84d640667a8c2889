/*
 * Drives non-blocking IPv4 TCP sockets, optionally under TLS, as a small state machine fed by
 * readiness events. Connect, ListenOn and Accept first close what the object held, then open a
 * descriptor, register it with CSocketMap and arm one event. What fires comes back through
 * Deliver, which the flags connecting_, handshaking_ and listening_ turn into a connect, accept,
 * read or write for the handler. Arming lasts for one event, so data keeps flowing only because
 * Send, Receive and Accept arm again. Send and Receive answer errors as negative codes, the other
 * calls as positive ones.
 */
#include "platform/sockets/streamsocket.h"

#include "platform/sockets/socketwatcher.h"
#include "platform/sockets/tlslibrary.h"
#include "platform/sockets/trustfile.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {
namespace {

// The header keeps OpenSSL objects as void pointers, so it needs no OpenSSL include; the cast back
// happens here.
SSL* AsTls(void* tls) {
    return static_cast<SSL*>(tls);
}

// Turns off Nagle's algorithm, so small writes leave at once. The result is ignored because a
// failure costs only delay.
void SetNoDelay(int descriptor) {
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Only the port is converted; the address must already be in network order.
sockaddr_in MakeAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    socketAddress.sin_addr.s_addr = address;
    return socketAddress;
}

} // namespace

// Must be given errno before another system call can change it. Numbers without a case of their
// own become kSockInvalid.
int SocketErrorFromErrno(int error) {
    switch (error) {
    case 0:
        return 0;
    case EINTR:
        return kSockInterrupted;
    case EACCES:
    case EPERM:
        return kSockAccessDenied;
    case EMFILE:
    case ENFILE:
        return kSockTooManyOpen;
    case EAGAIN:
    // A connect under way and a full or empty buffer both mean the same to callers: wait for the
    // event.
    case EINPROGRESS:
        return kSockWouldBlock;
    case EADDRINUSE:
        return kSockAddressInUse;
    case EADDRNOTAVAIL:
        return kSockAddressNotAvailable;
    case ENETUNREACH:
        return kSockNetUnreachable;
    case ECONNABORTED:
        return kSockConnAborted;
    case ECONNRESET:
        return kSockConnReset;
    case ENOBUFS:
    case ENOMEM:
        return kSockNoBuffers;
    case ENOTCONN:
        return kSockNotConnected;
    case EPIPE:
        return kSockShutdown;
    case ETIMEDOUT:
        return kSockTimedOut;
    case ECONNREFUSED:
        return kSockConnRefused;
    case EHOSTUNREACH:
        return kSockHostUnreachable;
    default:
        return kSockInvalid;
    }
}

bool ParseDottedIPv4(const std::string& text, std::uint32_t& address) {
    const in_addr_t parsed = inet_addr(text.c_str());
    if (parsed == INADDR_NONE && text != "255.255.255.255")
        return false;
    address = parsed;
    return true;
}

std::string FormatDottedIPv4(std::uint32_t address) {
    in_addr value{};
    value.s_addr = address;
    // inet_ntoa answers a static buffer that a later call overwrites; the returned string copies
    // it at once.
    return inet_ntoa(value);
}

// Blocks the calling thread while the lookup runs.
bool ResolveHostIPv4(const std::string& host, std::uint32_t& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

StreamSocket::StreamSocket() = default;

StreamSocket::~StreamSocket() {
    Close();
}

// The context is kept as a bare pointer, so it must stay valid as long as events can arrive.
// Without a handler Deliver drops events.
void StreamSocket::SetHandler(Handler handler, void* context) {
    handler_ = handler;
    context_ = context;
}

// Ties events to the calling thread, and must run before Arm, which names the socket by id_.
int StreamSocket::Register() {
    id_ = CSocketMap::Add(descriptor_, this);
    return 0;
}

void StreamSocket::Arm(int events) {
    if (descriptor_ >= 0)
        CSocketMap::Arm(id_, events);
}

int StreamSocket::Connect(std::uint32_t address, std::uint16_t port, const TlsClientSettings* tls) {
    Close();
    descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0)
        return SocketErrorFromErrno(errno);
    SetNoDelay(descriptor_);
    if (tls) {
        // A file of authorities that others could change would let them choose the server.
        if (!tls->caFile.empty() && !TrustFileProblem(tls->caFile).empty()) {
            Close();
            return kSockAccessDenied;
        }
        const TlsLibrary* ssl = TlsLibrary::Get();
        SSL_CTX* context = ssl ? ssl->contextNew(ssl->clientMethod()) : nullptr;
        // Stored before the check and the later steps, so that Close frees it on every failure
        // below.
        tlsContext_ = context;
        if (!context) {
            Close();
            return kSockInvalid;
        }
        ssl->contextControl(context, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
        // A peer that drops the connection without a TLS close notice then reads as an orderly
        // end, 0 from Receive, instead of an error.
        ssl->contextSetOptions(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
        // With peer verification on, a certificate that does not lead to a loaded authority makes
        // the handshake fail.
        ssl->contextSetVerify(context, SSL_VERIFY_PEER, nullptr);
        const bool trusted =
            tls->caFile.empty()
                ? ssl->contextDefaultPaths(context) == 1
                : ssl->contextLoadLocations(context, tls->caFile.c_str(), nullptr) == 1;
        SSL* connection = trusted ? ssl->create(context) : nullptr;
        if (!connection) {
            Close();
            return kSockInvalid;
        }
        tls_ = connection;
        // Partial writes let Send answer fewer bytes than asked. The moving buffer mode lets a
        // caller repeat a blocked write from another address, as long as the content is the same.
        ssl->control(connection, SSL_CTRL_MODE,
                     SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER, nullptr);
        ssl->setDescriptor(connection, descriptor_);
        // Sends the name in the handshake, so a server with several names can pick its
        // certificate; setHost below makes the check against that name.
        ssl->control(connection, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                     const_cast<char*>(tls->serverName.c_str()));
        ssl->setHost(connection, tls->serverName.c_str());
        ssl->setConnectState(connection);
    }
    Register();
    const sockaddr_in target = MakeAddress(address, port);
    // An immediate success takes the same path as EINPROGRESS, so the outcome reaches the handler
    // as an event in both cases.
    if (connect(descriptor_, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 &&
        errno != EINPROGRESS) {
        // Saved before Close, whose system calls may change errno.
        const int error = SocketErrorFromErrno(errno);
        Close();
        return error;
    }
    connecting_ = true;
    // A connecting socket becomes writable when the attempt ends, well or badly; Deliver then
    // reads which.
    Arm(kSocketWrite);
    return kSockWouldBlock;
}

int StreamSocket::Listen(std::uint16_t port, int backlog) {
    return ListenOn(INADDR_ANY, port, backlog);
}

int StreamSocket::ListenOn(std::uint32_t address, std::uint16_t port, int backlog) {
    Close();
    descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0)
        return SocketErrorFromErrno(errno);
    const int on = 1;
    // Allows binding again while old connections on the port linger in TIME_WAIT. A port with an
    // active listener still answers kSockAddressInUse.
    setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in local = MakeAddress(address, port);
    if (bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        listen(descriptor_, backlog) != 0) {
        const int error = SocketErrorFromErrno(errno);
        Close();
        return error;
    }
    Register();
    listening_ = true;
    Arm(kSocketRead);
    return 0;
}

int StreamSocket::Accept(StreamSocket& listening) {
    if (!listening.listening_)
        return kSockInvalid;
    // The accepted descriptor does not inherit these flags from the listener on Linux, so they are
    // asked for again.
    const int accepted =
        accept4(listening.descriptor_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    const int error = accepted < 0 ? SocketErrorFromErrno(errno) : 0;
    // Armed again even when accept failed, or the listener would never report another peer. The
    // error was taken above because arming may change errno.
    listening.Arm(kSocketRead);
    if (accepted < 0)
        return error;
    // This socket gives up its old connection only once a new one is in hand; a failed accept
    // leaves it as it was.
    Close();
    descriptor_ = accepted;
    SetNoDelay(descriptor_);
    Register();
    Arm(kSocketRead);
    return 0;
}

// Turns a failed OpenSSL call into the answer of Send or Receive, and arms what OpenSSL waits for.
// It must directly follow that call on the same thread, since getError also looks at the thread's
// error queue.
long StreamSocket::TlsResult(int result, bool reading) {
    switch (TlsLibrary::Get()->getError(AsTls(tls_), result)) {
    case SSL_ERROR_WANT_READ:
        Arm(kSocketRead);
        return -kSockWouldBlock;
    case SSL_ERROR_WANT_WRITE:
        // TLS may need to write in order to read. A blocked Receive then watches both directions,
        // while a Send or handshake watches only for writing.
        Arm(kSocketWrite | (reading ? kSocketRead : 0));
        return -kSockWouldBlock;
    case SSL_ERROR_ZERO_RETURN:
        return 0;
    default:
        // Errors left in the thread's queue would confuse the result of the next OpenSSL call,
        // even on another connection.
        TlsLibrary::Get()->clearErrors();
        return -kSockConnReset;
    }
}

long StreamSocket::Send(const std::uint8_t* bytes, std::size_t size) {
    if (descriptor_ < 0 || connecting_)
        return -kSockNotConnected;
    if (size == 0)
        return 0;
    if (tls_) {
        const int sent = TlsLibrary::Get()->write(AsTls(tls_), bytes, static_cast<int>(size));
        return sent > 0 ? sent : TlsResult(sent, false);
    }
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE and by
    // default end the process; now it gives EPIPE, answered as -kSockShutdown.
    const ssize_t sent = send(descriptor_, bytes, size, MSG_NOSIGNAL);
    if (sent >= 0) {
        // If 4 of 10 bytes fit, the answer is 4 and a write event follows for the other 6. A send
        // taken whole arms nothing.
        if (static_cast<std::size_t>(sent) < size)
            Arm(kSocketWrite);
        return sent;
    }
    if (errno == EAGAIN) {
        Arm(kSocketWrite);
        return -kSockWouldBlock;
    }
    return -SocketErrorFromErrno(errno);
}

long StreamSocket::Receive(std::uint8_t* bytes, std::size_t size) {
    if (descriptor_ < 0 || connecting_)
        return -kSockNotConnected;
    if (tls_) {
        const int received = TlsLibrary::Get()->read(AsTls(tls_), bytes, static_cast<int>(size));
        if (received <= 0)
            return TlsResult(received, true);
        // Bytes OpenSSL holds already will not wake the watcher: ask for them directly.
        if (TlsLibrary::Get()->pending(AsTls(tls_)) > 0)
            CSocketMap::Post(id_, kSocketRead);
        else
            Arm(kSocketRead);
        return received;
    }
    const ssize_t received = recv(descriptor_, bytes, size, 0);
    if (received > 0) {
        Arm(kSocketRead);
        return received;
    }
    // Not armed again: a stream at its end stays readable and would fire without end.
    if (received == 0)
        return 0;
    if (errno == EAGAIN) {
        Arm(kSocketRead);
        return -kSockWouldBlock;
    }
    return -SocketErrorFromErrno(errno);
}

int StreamSocket::SendByte(std::uint8_t byte) {
    const long sent = Send(&byte, 1);
    // For example, -10057 from Send becomes 10057 here, and a count of 0 becomes kSockWouldBlock.
    return sent == 1 ? 0 : (sent < 0 ? static_cast<int>(-sent) : kSockWouldBlock);
}

// Runs once per event until OpenSSL finishes or fails, each call resuming where the last one
// stopped. The flags change before the handler runs, so it can already send from the connect
// event. A failure is reported as kSockConnAborted whatever its cause, and the descriptor stays
// open until Close.
void StreamSocket::Handshake() {
    const int result = TlsLibrary::Get()->connect(AsTls(tls_));
    if (result == 1) {
        handshaking_ = false;
        connecting_ = false;
        Arm(kSocketRead);
        handler_(context_, kSocketConnect, 0);
        return;
    }
    if (TlsResult(result, false) == -kSockWouldBlock)
        return;
    handshaking_ = false;
    connecting_ = false;
    handler_(context_, kSocketConnect, kSockConnAborted);
}

// Each path calls the handler last and touches no member afterwards, so the handler may close or
// reconnect this socket.
void StreamSocket::Deliver(int event, int error) {
    if (!handler_ || descriptor_ < 0)
        return;
    // Checked first, because during the handshake either a read or a write event only means that
    // OpenSSL can go on.
    if (handshaking_) {
        Handshake();
        return;
    }
    if (connecting_ && event == kSocketWrite) {
        int pending = 0;
        socklen_t length = sizeof pending;
        // SO_ERROR holds the outcome of the connect: 0 for success, or for example ECONNREFUSED,
        // which the handler gets as 10061.
        getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &pending, &length);
        if (pending == 0 && tls_) {
            // connecting_ stays set, so Send and Receive keep refusing until the handshake is
            // done.
            handshaking_ = true;
            Handshake();
            return;
        }
        connecting_ = false;
        if (pending == 0)
            Arm(kSocketRead);
        handler_(context_, kSocketConnect, SocketErrorFromErrno(pending));
        return;
    }
    if (listening_ && event == kSocketRead) {
        handler_(context_, kSocketAccept, error);
        return;
    }
    handler_(context_, event, error);
}

void StreamSocket::FreeTls() {
    if (const TlsLibrary* ssl = TlsLibrary::Get(); ssl && (tls_ || tlsContext_)) {
        if (tls_)
            ssl->free(AsTls(tls_));
        if (tlsContext_)
            ssl->contextFree(static_cast<SSL_CTX*>(tlsContext_));
    }
    tls_ = nullptr;
    tlsContext_ = nullptr;
}

void StreamSocket::Close() {
    if (descriptor_ >= 0) {
        // Forgotten before the descriptor closes, since the system may give the same number to the
        // next socket.
        CSocketMap::Remove(id_);
        // The TLS close notice needs a finished handshake and an open descriptor, so it is skipped
        // while connecting and comes before the shutdown below.
        if (tls_ && !connecting_)
            TlsLibrary::Get()->shutdown(AsTls(tls_));
        shutdown(descriptor_, SHUT_RDWR);
        close(descriptor_);
        descriptor_ = -1;
    }
    FreeTls();
    // Clears the state for reuse, as the next Connect, ListenOn or Accept starts from here.
    // Closing twice does no harm.
    listening_ = connecting_ = handshaking_ = false;
}

// After listening on port 0 this tells which port the system picked. The outputs are written only
// on success.
bool StreamSocket::GetLocalAddress(std::uint32_t& address, std::uint16_t& port) const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (descriptor_ < 0 || getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &length))
        return false;
    address = local.sin_addr.s_addr;
    port = ntohs(local.sin_port);
    return true;
}

bool StreamSocket::GetPeerAddress(std::uint32_t& address, std::uint16_t& port) const {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (descriptor_ < 0 || getpeername(descriptor_, reinterpret_cast<sockaddr*>(&peer), &length))
        return false;
    address = peer.sin_addr.s_addr;
    port = ntohs(peer.sin_port);
    return true;
}

} // namespace plat
