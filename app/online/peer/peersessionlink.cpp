/*
 * Ties a played session to its opponent's connection by user id rather than by a kept pointer.
 * Construction claims the connection's message link, so arriving messages reach OnMessage and go
 * on to the session's received callback, while writes and pings look the connection up first. Drop
 * undoes this once, and the destructor runs it too.
 */
#include "app/online/peer/peersessionlink.h"

#include "app/chess/rzgame.h"
#include "app/online/models/playgamesession.h"
#include "app/online/peer/peerconnectionmanager.h"

#include <string>

PeerSessionLink::PeerSessionLink(PeerConnection& connection, PeerConnectionManager& manager,
                                 std::int32_t opponentId)
    : manager_(manager), opponentId_(opponentId) {
    connection.messageLink = Link(this, static_cast<Link::Function>(&PeerSessionLink::OnMessage));
}

PeerSessionLink::~PeerSessionLink() {
    Drop();
}

void PeerSessionLink::Deliver(PeerConnection& connection, PeerConnectionManager& manager,
                              PlayGameSession& session) {
    session.SetPeerLink(
        std::make_unique<PeerSessionLink>(connection, manager, session.GetOpponentId()));
}

PeerConnection* PeerSessionLink::FindConnection() const {
    return dropped_ ? nullptr : manager_.FindPeer(opponentId_);
}

int PeerSessionLink::Write(const SocketsMessage& message) {
    PeerConnection* connection = FindConnection();
    // Each write overwrites the stored code: one made after Drop returns 10057, and GetErrorText
    // then gives "socket error 10057".
    lastError_ = connection ? connection->Write(message) : kNotConnected;
    return lastError_;
}

SString PeerSessionLink::GetErrorText() const {
    return SString(("socket error " + std::to_string(lastError_)).c_str());
}

void PeerSessionLink::Ping(std::function<void(std::int32_t milliseconds)> answer) {
    PeerConnection* connection = FindConnection();
    if (!connection)
        return;
    pingAnswer_ = std::move(answer);
    connection->Ping(Link(this, static_cast<Link::Function>(&PeerSessionLink::OnPingAnswer)));
}

void PeerSessionLink::Drop() {
    if (dropped_)
        return;
    // The look-up must come before the flag is set: FindConnection answers null once dropped_ is
    // true, and the links would not be cleared here.
    PeerConnection* connection = FindConnection();
    dropped_ = true;
    pingAnswer_ = nullptr;
    if (connection) {
        connection->ClearLinks();
        connection->Disconnect();
    }
    // The manager may end the connection here; it is not touched afterwards.
    manager_.ReleasePeer(opponentId_);
}

long PeerSessionLink::OnMessage(void* message) {
    // What the session does with the message may drop this link: the call runs on a copy.
    const auto deliver = received;
    return deliver && deliver(*static_cast<SocketsMessage*>(message)) ? 1 : 0;
}

long PeerSessionLink::OnPingAnswer(void* delay) {
    // The callback is taken out before it runs, so a ping it starts keeps its own answer. The
    // explicit null is needed because a moved-from std::function has no guaranteed state.
    const auto answer = std::move(pingAnswer_);
    pingAnswer_ = nullptr;
    if (answer)
        answer(*static_cast<const std::int32_t*>(delay));
    return 0;
}
