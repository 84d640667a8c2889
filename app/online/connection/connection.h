#pragma once
// Connection: a channel of SocketsMessage objects over an AsyncSocket. It packs and writes
// messages, unpacks every received frame into a message under its frame key, counts and
// refuses illegal frames, answers round-trip requests (10 with 11) and hands every other
// message to HandleMessage, which derived connections extend.
#include "app/engines/socketaddress.h"
#include "app/online/connection/socketsmessage.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>

class AsyncSocket;

class Connection : public LinkHdl {
public:
    // The frame key every connection starts with, and the one the program switches to right
    // after writing its log-on message; the playing server uses the same two.
    static constexpr std::uint32_t kInitialFrameKey = 0x41524458u;
    static constexpr std::uint32_t kEditionFrameKey = 0x58314E32u;
    // From this many received frames on, an illegal one ends the connection.
    static constexpr std::int32_t kIllegalFramesTolerated = 3;

    explicit Connection(const SString& name);
    Connection(const SString& name, const SocketAddress& address);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    virtual ~Connection();

    // Deletes the connection, or, while it is handling a received message (a handler that
    // ends its own connection), once that handling has returned.
    static void Destroy(Connection* connection);

    // Packs and writes the message: 0 when queued or sent, 10057 when not connected, 10055
    // when the send buffer is full, else the socket's error.
    virtual int Write(const SocketsMessage& message);
    // A new empty message for a received frame.
    virtual SocketsMessage* CreateMessage();
    // Called when a connect attempt failed.
    virtual void OnConnectFailed() {}
    // Consumes the message types of this layer (10 and 11); true when consumed.
    virtual bool HandleMessage(SocketsMessage& message);

    // Makes the socket and points its links at this connection.
    void CreateSocket();
    // Takes a socket that a listening socket accepted, as a connected channel.
    void AttachAccepted(AsyncSocket* socket);
    // Closes the socket; the connection stays and may connect again.
    void Disconnect();
    // Stops reading received frames from the socket, or reads on (AsyncSocket::PauseReading).
    void PauseReading(bool paused);
    void SetConnected(bool connected);
    void SetFrameKey(std::uint32_t key) { frameKey_ = key; }
    std::uint32_t GetFrameKey() const { return frameKey_; }
    SString GetName() const { return name_; }
    // The socket's last error; 10057 without a socket.
    int GetSocketError() const;
    SocketAddress GetLocalAddress() const;
    // Why the socket last closed: kSocketOk when the peer closed in order,
    // kSocketUnreadableFrame after a frame that could not be read.
    int GetCloseError() const { return closeError_; }
    bool ClosedAfterUnreadableFrame() const;
    // Whether more whole seconds than given have passed since a frame last unpacked.
    bool IsIdleLongerThan(std::uint32_t seconds) const;
    void SetCloseReason(const SString& reason);
    bool IsConnected() const { return connected_; }
    bool IsIdKnown() const { return idKnown_; }
    std::int32_t GetId() const { return id_; }
    const SocketAddress& GetAddress() const { return address_; }
    AsyncSocket* GetSocket() const { return socket_; }

    // The milliseconds from start to now on the tick count, which wraps after 49.7 days.
    static std::uint32_t ElapsedTicks(std::uint32_t start, std::uint32_t now);

    // Round-trip figures in milliseconds, and the frame counts.
    std::uint32_t lastRoundTrip = 0;
    std::uint32_t totalRoundTrip = 0;
    std::uint32_t roundTripCount = 0;
    std::int32_t receivedFrames = 0;
    std::int32_t sentFrames = 0;

    // Called with the connection when its connect succeeded, when the peer closed the link in
    // order, and (for a connection that does not own its socket) with the socket it gives back.
    Link connectedLink;
    Link closedLink;
    Link giveBackLink;

protected:
    // The connect notification with its error.
    virtual void OnConnected(int error);
    void AnswerRoundTrip(const SocketsMessage& request);
    void OnRoundTripAnswer();
    void SetIdKnown(bool known) { idKnown_ = known; }
    void SetId(std::int32_t id) { id_ = id; }
    void SetName(const SString& name) { name_ = name; }
    void SetOwnsSocket(bool owns) { ownsSocket_ = owns; }

private:
    long OnConnectedLink(void* error);
    long OnReceive(void* frame);
    long OnReadEvent(void* error);
    long OnPeerClosed(void* error);
    void LinkSocket();
    void HandleIllegal(const DataBuffer& body, int result);

    AsyncSocket* socket_ = nullptr;
    bool connected_ = false;
    bool idKnown_ = false;
    bool reading_ = false;
    bool writing_ = false;
    SString name_;
    SocketAddress address_;
    std::uint32_t lastReceive_ = 0;
    std::int32_t id_ = 0;
    bool ownsSocket_ = true;
    std::uint32_t frameKey_ = kInitialFrameKey;
    std::uint32_t roundTripStart_ = 0;
    int handling_ = 0;
    bool destroyPending_ = false;
    int closeError_ = 0;
};
