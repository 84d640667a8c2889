#pragma once
// Socket: the interface of a socket that carries length-framed byte blocks for a connection.
// Its owner learns of events through links: accept, connect, read event, receive (a whole frame
// body) and closed (the peer ended the link in order). GetSocketErrorName names an error code.
#include "app/engines/socketaddress.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// Socket error codes the layers above answer.
constexpr int kSocketOk = 0;
constexpr int kSocketWouldBlock = 10035;
constexpr int kSocketNoBuffers = 10055;
constexpr int kSocketNotConnected = 10057;
constexpr int kSocketNotImplemented = -1;
// The peer sent a frame the framing cannot read (a length word out of range): the socket closed.
constexpr int kSocketUnreadableFrame = -2;

// One received frame as the receive link gets it.
struct ReceivedFrame {
    std::int32_t error = 0;
    DataBuffer* buffer = nullptr;
    std::int32_t spare = 0;
};

// The text of a socket error code: its symbolic name, or "Unknown WSA Error: " and the number.
SString GetSocketErrorName(int code);

class Socket : public LinkHdl {
public:
    Socket() = default;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    virtual ~Socket() = default;

    // Starts connecting; the outcome comes through the connect link.
    virtual int Connect(const SocketAddress& address) = 0;
    // Listens on the port of every local address; 0 or the error.
    virtual int Listen(std::uint16_t port, int backlog) = 0;
    // Takes the peer waiting at the listening socket; 0 or the error.
    virtual int Accept(Socket& listening) = 0;
    // Queues and sends the buffer's data as one frame; 0 or the error.
    virtual int Send(const DataBuffer& buffer) = 0;
    // Clears the owner's links, then closes; answers the last error.
    virtual int Close() = 0;
    virtual SocketAddress GetLocalAddress() const = 0;
    virtual SocketAddress GetPeerAddress() const = 0;
    virtual void SetConnected(bool connected) = 0;
    virtual void SetLastError(int code) = 0;
    virtual int GetLastError() const = 0;
    // Why the owner ends the socket, for sockets that tell a peer.
    virtual void SetCloseReason(const SString& reason) = 0;
    // Sends one random byte outside the framing.
    virtual int SendNoiseByte() = 0;
    // Makes the socket ready for its owner's links.
    virtual void CreateImpl() = 0;

    // The owner's links; each is called with a pointer to its argument.
    Link acceptLink;    // int* error
    Link connectLink;   // int* error
    Link readEventLink; // int* error
    Link receiveLink;   // ReceivedFrame*
    Link closedLink;    // int* error (0: the peer closed in order)

protected:
    void ClearLinks();
};
