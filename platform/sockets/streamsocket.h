#pragma once
// A non-blocking TCP stream socket (IPv4) whose readiness arrives as events on the thread that
// opened it: the socket's handler is called from that thread's message queue with the event
// and an error code, the way the online code expects socket notifications. A client socket may
// speak TLS: the connect event then comes once the handshake has finished, and Send and
// Receive carry the plain bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Socket error codes, in the numbering the program's logs and peers use.
constexpr int kSockInterrupted = 10004;
constexpr int kSockAccessDenied = 10013;
constexpr int kSockInvalid = 10022;
constexpr int kSockTooManyOpen = 10024;
constexpr int kSockWouldBlock = 10035;
constexpr int kSockAddressInUse = 10048;
constexpr int kSockAddressNotAvailable = 10049;
constexpr int kSockNetUnreachable = 10051;
constexpr int kSockConnAborted = 10053;
constexpr int kSockConnReset = 10054;
constexpr int kSockNoBuffers = 10055;
constexpr int kSockNotConnected = 10057;
constexpr int kSockShutdown = 10058;
constexpr int kSockTimedOut = 10060;
constexpr int kSockConnRefused = 10061;
constexpr int kSockHostUnreachable = 10065;
constexpr int kSockHostNotFound = 11001;

// The socket error code of a system error number.
int SocketErrorFromErrno(int error);

// Socket events, as bits.
constexpr int kSocketRead = 1;
constexpr int kSocketWrite = 2;
constexpr int kSocketAccept = 8;
constexpr int kSocketConnect = 16;

// What a TLS client checks: the certificate authorities it trusts (a PEM file; empty trusts the
// system's) and the name the server's certificate must carry. A file that other users could
// change is refused (trustfile.h): the connect then fails with kSockAccessDenied.
struct TlsClientSettings {
    std::string caFile;
    std::string serverName;
};

// The IPv4 address (network order) of a dotted text like "127.0.0.1"; false when the text is
// not one.
bool ParseDottedIPv4(const std::string& text, std::uint32_t& address);
// The dotted text of an IPv4 address in network order.
std::string FormatDottedIPv4(std::uint32_t address);
// The first IPv4 address (network order) of a host name; false when it cannot be resolved.
bool ResolveHostIPv4(const std::string& host, std::uint32_t& address);

class StreamSocket {
public:
    // Called on the opening thread with one event and its error code (0 when none).
    using Handler = void (*)(void* context, int event, int error);

    StreamSocket();
    StreamSocket(const StreamSocket&) = delete;
    StreamSocket& operator=(const StreamSocket&) = delete;
    // Closes the socket; no event reaches the handler afterwards.
    ~StreamSocket();

    // The handler and its context; set before Connect, Listen or Accept.
    void SetHandler(Handler handler, void* context);

    // Starts connecting to the address (network order) and port (host order), with TLS when
    // tls is given; answers 0 or kSockWouldBlock while the connect goes on (the outcome comes as
    // kSocketConnect), or another error at once.
    int Connect(std::uint32_t address, std::uint16_t port, const TlsClientSettings* tls);
    // Binds to every local address on the port (0: one the system picks) and listens; 0 or an
    // error. kSocketAccept comes when a peer waits.
    int Listen(std::uint16_t port, int backlog);
    // The same on one local address (network order) only.
    int ListenOn(std::uint32_t address, std::uint16_t port, int backlog);
    // Takes the waiting peer of the listening socket into this socket (plain TCP); 0 or an error.
    int Accept(StreamSocket& listening);

    // Sends up to size bytes; answers the count sent, or minus the error (-kSockWouldBlock when
    // nothing fits now: kSocketWrite follows once something does).
    long Send(const std::uint8_t* bytes, std::size_t size);
    // Receives up to size bytes; answers the count, 0 when the peer closed in order, or minus the
    // error (-kSockWouldBlock when nothing waits). Each call arms the next kSocketRead.
    long Receive(std::uint8_t* bytes, std::size_t size);
    // Sends one byte outside any framing; 0 or an error.
    int SendByte(std::uint8_t byte);

    // Shuts both directions down and closes; no later event is delivered.
    void Close();
    // Whether a system socket is held.
    bool IsOpen() const { return descriptor_ >= 0; }

    // The local or the peer's address (network order) and port (host order); false when there
    // is none.
    bool GetLocalAddress(std::uint32_t& address, std::uint16_t& port) const;
    bool GetPeerAddress(std::uint32_t& address, std::uint16_t& port) const;

    // Delivers one event to the handler; the event watcher calls it on the opening thread.
    void Deliver(int event, int error);

private:
    int Register();
    void Arm(int events);
    void Handshake();
    long TlsResult(int result, bool reading);
    void FreeTls();

    Handler handler_ = nullptr;
    void* context_ = nullptr;
    int descriptor_ = -1;
    std::uint64_t id_ = 0;
    bool listening_ = false;
    bool connecting_ = false;
    bool handshaking_ = false;
    void* tls_ = nullptr; // the OpenSSL connection
    void* tlsContext_ = nullptr;
};

} // namespace plat
