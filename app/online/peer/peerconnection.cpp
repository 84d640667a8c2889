/*
 * Opens, greets and times a direct link to another player on top of the base connection. ConnectTo
 * starts the outgoing side; CreateForAccept followed by Accept makes the incoming one. Arriving
 * messages go through HandleMessage, which keeps a hello's id and token, answers pings and passes
 * what is left to messageLink. Events reach the owner through the links, so they must be set
 * before the event they report.
 */
#include "app/online/peer/peerconnection.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/online/connection/asyncsocket.h"
#include "platform/system/clock.h"

#include <cstdlib>

PeerConnection::PeerConnection(const SString& name, const SocketAddress& address)
    : Connection(name, address) {}

PeerConnection::PeerConnection(const SString& name) : Connection(name) {}

void PeerConnection::CreateSocket(bool) {
    Connection::CreateSocket();
}

PeerConnection* PeerConnection::ConnectTo(const SString& name, const SocketAddress& address,
                                          const Link& connected) {
    auto* connection = new PeerConnection(name, address);
    connection->connectedLink = connected;
    if (connection->Connect()) {
        return connection;
    }
    // The links go first, so that destroying the connection cannot call back into the owner.
    connection->ClearLinks();
    Connection::Destroy(connection);
    return nullptr;
}

bool PeerConnection::Connect(bool flag) {
    CreateSocket(flag);
    const int result = GetSocket()->Connect(GetAddress());
    // Would-block means the attempt goes on after the return, so true does not yet mean connected.
    if (result == kSocketOk || result == kSocketWouldBlock)
        return true;
    const SString text = GetSocketErrorName(result);
    LogAdd(text);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
    return false;
}

PeerConnection* PeerConnection::CreateForAccept(const SString& name) {
    auto* connection = new PeerConnection(name);
    connection->CreateSocket();
    return connection;
}

void PeerConnection::Accept(AsyncSocket& listening) {
    const int result = GetSocket()->Accept(listening);
    if (result == kSocketOk || result == kSocketWouldBlock)
        SetConnected(true);
}

int PeerConnection::SendHello(std::int32_t id, const SString& token) {
    SocketsMessage hello(kHello, id, 0);
    hello.GetStream().WriteString(token);
    return Write(hello);
}

void PeerConnection::Ping(const Link& pingLink) {
    // A new ping replaces the link and time of an unanswered one, whose link is then never called.
    pingLink_ = pingLink;
    pingTime_ = plat::GetTickCount();
    Write(SocketsMessage(kPing, GetId(), peerId_));
}

void PeerConnection::ClearLinks() {
    pingLink_ = Link();
    messageLink = Link();
    helloLink = Link();
    connectedLink = Link();
    closedLink = Link();
}

SocketAddress PeerConnection::GetPeerAddress() const {
    return GetSocket() ? GetSocket()->GetPeerAddress() : SocketAddress();
}

bool PeerConnection::HandleMessage(SocketsMessage& message) {
    if (Connection::HandleMessage(message))
        return true;
    switch (message.Type()) {
    case MessageType::PeerHello:
        peerId_ = message.userId;
        if (!message.GetReadStream().ReadString(peerToken_, kMaxToken))
            peerToken_ = SString();
        // Id and token are stored by now because the handler reads them. It may also give up the
        // connection, so no member is touched after the call.
        helloLink.Call(this);
        return true;
    case MessageType::PeerPing:
        AnswerPing();
        return true;
    case MessageType::PeerPingAnswer:
        OnPingAnswer();
        return true;
    default:
        return messageLink.Call(&message) != 0;
    }
}

void PeerConnection::AnswerPing() {
    Write(SocketsMessage(kPingAnswer, 1, 0));
}

void PeerConnection::OnPingAnswer() {
    const std::int64_t elapsed =
        static_cast<std::int64_t>(plat::GetTickCount()) - static_cast<std::int64_t>(pingTime_);
    // Half the round trip: sent at 1000 and answered at 1090 gives 45. When the tick count wrapped
    // in between, say from 4294967290 to 10, the half is 2147483640; bit 30 is set and the delay
    // becomes 0.
    std::int32_t delay = static_cast<std::int32_t>(std::llabs(elapsed) / 2);
    if ((delay & (1 << 30)) != 0)
        delay = 0;
    // The stored link is emptied before the call, so the receiver may start the next ping from
    // inside it. The delay is a local: its pointer is good only during the call.
    const Link link = pingLink_;
    pingLink_ = Link();
    link.Call(&delay);
}
