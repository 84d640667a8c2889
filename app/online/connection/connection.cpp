/*
 * Moves messages between derived connections and an AsyncSocket that reports back through links.
 * LinkSocket points those links here, so the socket's events arrive in OnConnectedLink, OnReceive,
 * OnReadEvent and OnPeerClosed, while Write goes the other way. Both directions share one
 * frameKey_, taken as it stands at the moment of packing or unpacking. A socket must be created or
 * attached before Write can send, and connected_ must be true before Write sends or OnReceive
 * dispatches.
 */
#include "app/online/connection/connection.h"

#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/online/connection/asyncsocket.h"
#include "platform/system/clock.h"

#include <atomic>
#include <memory>

namespace {

// Running number of the connections made; a connection's id starts as 1000 plus it.
std::atomic<std::int32_t> connectionCount{0};

constexpr std::int32_t kPackCapacity = 192;

} // namespace

Connection::Connection(const SString& name) : Connection(name, SocketAddress()) {}

// The post-increment hands out the old count, so the first connection gets id 1000 and the next
// 1001. lastReceive_ starts at the construction time, so idle time has a starting point before the
// first frame.
Connection::Connection(const SString& name, const SocketAddress& address)
    : name_(name), address_(address), lastReceive_(plat::GetTickCount()),
      id_(1000 + connectionCount++) {}

// An owned socket is destroyed after the disconnect. One that is not owned outlives this object,
// so its links are emptied before giveBackLink passes it on; otherwise its next event would call
// into a deleted connection.
Connection::~Connection() {
    Disconnect();
    if (!socket_)
        return;
    if (ownsSocket_) {
        AsyncSocket::Destroy(socket_);
        return;
    }
    socket_->acceptLink = Link();
    socket_->connectLink = Link();
    socket_->readEventLink = Link();
    socket_->receiveLink = Link();
    socket_->closedLink = Link();
    socket_->SetCloseReason("Give Back");
    giveBackLink.Call(socket_);
}

void Connection::Destroy(Connection* connection) {
    if (!connection)
        return;
    // Deleting now would pull the object from under OnReceive, which is still on the stack. The
    // link is closed at once and OnReceive does the delete later, so the connection must have been
    // made with new.
    if (connection->handling_ > 0) {
        connection->Disconnect();
        connection->destroyPending_ = true;
        return;
    }
    delete connection;
}

int Connection::Write(const SocketsMessage& message) {
    writing_ = true;
    int result = kSocketNotConnected;
    if (connected_ && socket_) {
        DataBuffer buffer(kPackCapacity);
        message.Pack(buffer, frameKey_);
        // One start time is kept, so a second request sent before the first answer restarts the
        // measurement.
        if (message.Type() == MessageType::RoundTripRequest)
            roundTripStart_ = plat::GetTickCount();
        ++sentFrames;
        result = socket_->Send(buffer);
    } else {
        // Recorded on the socket too, so that GetSocketError agrees with the code Write returns.
        if (socket_)
            socket_->SetLastError(kSocketNotConnected);
        result = GetSocketError();
    }
    writing_ = false;
    return result;
}

SocketsMessage* Connection::CreateMessage() {
    return new SocketsMessage();
}

bool Connection::HandleMessage(SocketsMessage& message) {
    if (message.Type() == MessageType::RoundTripRequest) {
        AnswerRoundTrip(message);
        return true;
    }
    if (message.Type() == MessageType::RoundTripAnswer) {
        OnRoundTripAnswer();
        return true;
    }
    return false;
}

// Needs a socket: CreateSocket and AttachAccepted set socket_ before calling this.
void Connection::LinkSocket() {
    socket_->connectLink = Link(this, static_cast<Link::Function>(&Connection::OnConnectedLink));
    socket_->receiveLink = Link(this, static_cast<Link::Function>(&Connection::OnReceive));
    socket_->readEventLink = Link(this, static_cast<Link::Function>(&Connection::OnReadEvent));
    socket_->closedLink = Link(this, static_cast<Link::Function>(&Connection::OnPeerClosed));
}

void Connection::CreateSocket() {
    if (socket_ && ownsSocket_)
        AsyncSocket::Destroy(socket_);
    socket_ = new AsyncSocket();
    ownsSocket_ = true;
    LinkSocket();
}

void Connection::AttachAccepted(AsyncSocket* socket) {
    if (socket_ && ownsSocket_)
        AsyncSocket::Destroy(socket_);
    socket_ = socket;
    ownsSocket_ = true;
    LinkSocket();
    // An accepted socket has no connect step to wait for, so the state is set here, and
    // connectedLink is not called.
    SetConnected(true);
}

void Connection::Disconnect() {
    connected_ = false;
    // Lets the next round-trip request assign a new id.
    idKnown_ = false;
    if (socket_)
        socket_->Close();
}

void Connection::PauseReading(bool paused) {
    if (socket_)
        socket_->PauseReading(paused);
}

void Connection::SetConnected(bool connected) {
    connected_ = connected;
    if (socket_)
        socket_->SetConnected(connected);
}

int Connection::GetSocketError() const {
    return socket_ ? socket_->GetLastError() : kSocketNotConnected;
}

SocketAddress Connection::GetLocalAddress() const {
    return socket_ ? socket_->GetLocalAddress() : SocketAddress();
}

// Compares whole seconds: with 30 given, 30,999 ms is not yet longer, 31,000 ms is.
bool Connection::IsIdleLongerThan(std::uint32_t seconds) const {
    return (plat::GetTickCount() - lastReceive_) / 1000 > seconds;
}

void Connection::SetCloseReason(const SString& reason) {
    if (socket_)
        socket_->SetCloseReason(reason);
}

long Connection::OnConnectedLink(void* error) {
    OnConnected(*static_cast<int*>(error));
    return 0;
}

void Connection::OnConnected(int error) {
    SString text;
    if (error != kSocketOk) {
        OnConnectFailed();
        text = "ConnectHdl Err: ";
        text += GetSocketErrorName(error);
        SetCloseReason(text);
        if (socket_)
            socket_->Close();
    } else {
        connected_ = true;
        text = name_;
        text += " connected to: ";
        text += address_.Describe();
    }
    LogAdd(text);
    if (error == kSocketOk)
        connectedLink.Call(this);
}

long Connection::OnReadEvent(void*) {
    reading_ = true;
    return 0;
}

bool Connection::ClosedAfterUnreadableFrame() const {
    return closeError_ == kSocketUnreadableFrame;
}

long Connection::OnPeerClosed(void* error) {
    // A null error counts as an orderly close. The error and both flags are set before closedLink
    // is called, so its handler can query them.
    closeError_ = error ? *static_cast<const int*>(error) : kSocketOk;
    SString text = name_;
    text += closeError_ == kSocketUnreadableFrame ? " closed after a frame it cannot read"
                                                  : " closed by the peer";
    LogAdd(text);
    connected_ = false;
    idKnown_ = false;
    closedLink.Call(this);
    return 0;
}

long Connection::OnReceive(void* received) {
    reading_ = true;
    ++receivedFrames;
    const auto* frame = static_cast<const ReceivedFrame*>(received);
    if (!frame || !frame->buffer || frame->buffer->GetDataLength() <= 0 || frame->error != 0) {
        LogAdd(GetSocketErrorName(GetSocketError()));
        reading_ = false;
        return 0;
    }
    std::unique_ptr<SocketsMessage> message(CreateMessage());
    int result = 1;
    try {
        result = message->Unpack(*frame->buffer, frameKey_);
    } catch (...) {
        LogAddException("CONSTRUCTMSG");
    }
    if (result != SocketsMessage::kUnpacked) {
        HandleIllegal(*frame->buffer, result);
        reading_ = false;
        return 0;
    }
    // A frame refreshes the idle clock once it unpacks, even if a closed connection then drops it
    // without handling.
    lastReceive_ = plat::GetTickCount();
    if (connected_) {
        // A count rather than a flag covers a handler that leads to another OnReceive before it
        // returns. Catching every exception makes sure the count is lowered again.
        ++handling_;
        try {
            HandleMessage(*message);
        } catch (...) {
            LogAddException("HandleReceived");
        }
        --handling_;
    }
    reading_ = false;
    // Only the outermost call deletes. The message is released first, and no member may be touched
    // after the delete.
    if (handling_ == 0 && destroyPending_) {
        message.reset();
        delete this;
    }
    return 0;
}

// The logged length adds the 4 bytes of the length word. receivedFrames counts good and bad frames
// alike, so an illegal frame that arrives first or second is only logged, while one that arrives
// third or later ends the connection.
void Connection::HandleIllegal(const DataBuffer& body, int result) {
    SString text = "ILLEGAL: ";
    text += name_;
    text += " len=";
    text += body.GetDataLength() + 4;
    text += " errVal=";
    text += result;
    text += " id=";
    text += id_;
    text += ", RecvCnt=";
    text += receivedFrames;
    LogAdd(text);
    if (receivedFrames >= kIllegalFramesTolerated) {
        SetCloseReason("Illegal Msg");
        Disconnect();
    }
}

// The first request on a link also assigns the id. With value 5 and userId 77, id_ becomes 5 and
// the answer carries userId 5 and value 77; later requests leave the id alone while it stays
// known.
void Connection::AnswerRoundTrip(const SocketsMessage& request) {
    if (!idKnown_) {
        idKnown_ = true;
        id_ = request.value;
    }
    std::unique_ptr<SocketsMessage> answer(CreateMessage());
    answer->type = Wire(MessageType::RoundTripAnswer);
    answer->userId = id_;
    answer->value = request.userId;
    Write(*answer);
}

// From 0xFFFFFF00 to 0x00000100 this gives 0x200, or 512 ms.
std::uint32_t Connection::ElapsedTicks(std::uint32_t start, std::uint32_t now) {
    // Unsigned subtraction counts on past the wrap.
    return now - start;
}

void Connection::OnRoundTripAnswer() {
    lastRoundTrip = ElapsedTicks(roundTripStart_, plat::GetTickCount());
    totalRoundTrip += lastRoundTrip;
    ++roundTripCount;
}
