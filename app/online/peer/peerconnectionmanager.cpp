/*
 * Sets up direct links between players from the server's messages and owns them until they are
 * released or found broken. A request opens a listener and sends an offer back; an accepted
 * connection then sits in waiting_ until its hello proves the announced id and token. An offer
 * received starts a connect, which sits in connecting_ until it is up. Both paths end in
 * connections_, where the link is counted as used, greets the other end and is handed to delivery_
 * once. The pending peer, token and address tie these steps together, so they must change along
 * with the listener.
 */
#include "app/online/peer/peerconnectionmanager.h"

#include "app/core/log/programlog.h"
#include "app/online/connection/asyncsocket.h"

#include <algorithm>
#include <string>

namespace {

// The length is compared first and then every byte, so a zero byte inside a token does not end the
// comparison.
bool SamePeerToken(const SString& a, const SString& b) {
    return a.Len() == b.Len() &&
           std::string(a.GetStr(), a.Len()) == std::string(b.GetStr(), b.Len());
}

// Would-block is no failure. A connect still under way is judged by this test alone, since
// IsBrokenLink would drop it for not being connected yet.
bool HasSocketError(const PeerConnection& connection) {
    const int error = connection.GetSocketError();
    return error != kSocketOk && error != kSocketWouldBlock;
}

// An established link is broken when its socket failed or the peer closed it.
bool IsBrokenLink(const PeerConnection& connection) {
    return HasSocketError(connection) || !connection.IsConnected();
}

} // namespace

void PeerConnectionManager::Destroyer::operator()(PeerConnection* connection) const {
    // Whichever way an owned connection ends, its links are cut first, so its destruction cannot
    // call the manager back.
    connection->ClearLinks();
    Connection::Destroy(connection);
}

PeerConnectionManager::PeerConnectionManager(Host host) : host_(std::move(host)) {
    connections_.reserve(kInitialCapacity);
}

PeerConnectionManager::~PeerConnectionManager() {
    // The connections go while the listener and the timer still exist; the listener is closed
    // after them.
    connections_.clear();
    waiting_.clear();
    connecting_.clear();
    CloseListener();
    timer_.Stop();
}

void PeerConnectionManager::Handle(const SocketsMessage& message) {
    if (message.Type() == MessageType::PeerRequest)
        HandlePeerRequest(message);
    else if (message.Type() == MessageType::PeerAddressOffer)
        HandleAddressOffer(message);
}

// Moves the ownership of a connection out of the list, or gives null when it is not there. Only
// pointers are compared, so the argument is not dereferenced. A caller that ignores the result
// destroys the connection.
PeerConnectionManager::Owned PeerConnectionManager::Take(List& list,
                                                         const PeerConnection* connection) {
    const auto found = std::find_if(list.begin(), list.end(), [connection](const Owned& entry) {
        return entry.get() == connection;
    });
    if (found == list.end())
        return nullptr;
    Owned taken = std::move(*found);
    list.erase(found);
    return taken;
}

void PeerConnectionManager::DropBroken(List& list, std::int32_t& pendingPeer,
                                       bool (*broken)(const PeerConnection&)) {
    for (auto entry = list.begin(); entry != list.end();) {
        if (broken(**entry)) {
            if ((*entry)->peerUserId == pendingPeer)
                pendingPeer = 0;
            // Erasing destroys the connection and yields the next entry, so the loop must not
            // advance as well. The peer id is read before that.
            entry = list.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Looking up also cleans up: broken links and failed connects are destroyed here, so pointers got
// earlier may be gone after this call. A peer still connecting is not found.
PeerConnection* PeerConnectionManager::FindPeer(std::int32_t userId) {
    DropBroken(connections_, pendingPeer_, IsBrokenLink);
    DropBroken(connecting_, pendingPeer_, HasSocketError);
    for (const Owned& connection : connections_)
        if (connection->peerUserId == userId)
            return connection.get();
    return nullptr;
}

PeerConnection* PeerConnectionManager::ReleasePeer(std::int32_t userId) {
    // The delivery is dropped whatever the user id, even when no link to that user exists.
    delivery_ = Link();
    if (pendingPeer_ == userId)
        ForgetPendingPeer();
    const auto found =
        std::find_if(connections_.begin(), connections_.end(),
                     [userId](const Owned& entry) { return entry->peerUserId == userId; });
    if (found == connections_.end())
        return nullptr;
    // With two sessions on a link, the first release leaves a count of 1 and returns the link; the
    // second reaches 0, destroys it and returns null.
    if (--(*found)->useCount > 0)
        return found->get();
    connections_.erase(found);
    return nullptr;
}

void PeerConnectionManager::CloseAllPeers() {
    // The entries stay listed here; FindPeer removes those it finds broken.
    for (const Owned& connection : connections_)
        connection->Disconnect();
}

void PeerConnectionManager::Listen() {
    if (listeningBlocked_ || listening_)
        return;
    SocketAddress local = host_.lobbyLocalAddress ? host_.lobbyLocalAddress() : SocketAddress();
    if (local.Address == 0) {
        LogAdd(SString("Peer listen failed: no lobby connection to bind to"));
        return;
    }
    // Port 0 lets the system pick a free port, which GetOwnAddress later reads back from the
    // listener.
    local.SetPort(0);
    auto* socket = new AsyncSocket();
    const int result = socket->ListenOn(local, kListenBacklog);
    if (result != kSocketOk && result != kSocketWouldBlock) {
        LogAdd("Peer listen failed: error " + SString(result));
        AsyncSocket::Destroy(socket);
        return;
    }
    socket->acceptLink = Link(this, static_cast<Link::Function>(&PeerConnectionManager::OnAccept));
    // Stored only once listening has started, so a non-null listening_ means there is a listener
    // to close.
    listening_ = socket;
}

// Nobody is expected any more: the listener has no one to take.
void PeerConnectionManager::ForgetPendingPeer() {
    pendingPeer_ = 0;
    pendingToken_ = SString();
    waiting_.clear();
    CloseListener();
}

void PeerConnectionManager::CloseListener() {
    if (!listening_)
        return;
    listening_->Close();
    AsyncSocket::Destroy(listening_);
    listening_ = nullptr;
}

SocketAddress PeerConnectionManager::GetListeningAddress() const {
    return listening_ ? listening_->GetLocalAddress() : SocketAddress();
}

SocketAddress PeerConnectionManager::GetOwnAddress() const {
    if (!listening_)
        return SocketAddress();
    SocketAddress own = host_.lobbyLocalAddress ? host_.lobbyLocalAddress() : SocketAddress();
    own.SetPort(listening_->GetLocalAddress().GetPort());
    return own;
}

void PeerConnectionManager::BuildAddressOffer(SocketsMessage& message, std::int32_t targetUserId,
                                              const SocketAddress& address) const {
    message.type = kAddressOffer;
    // The sender goes into the user id and the receiver into the value; without an ownId callback
    // the sender is 0.
    message.userId = host_.ownId ? host_.ownId() : 0;
    message.value = targetUserId;
    address.Write(message.GetStream());
}

// 51: the server asks this client to listen for the other player, naming the link's token and
// the address it sees the other player at.
void PeerConnectionManager::HandlePeerRequest(const SocketsMessage& message) {
    const std::int32_t user = message.userId;
    if (FindPeer(user))
        return;
    SocketsMessage request(message);
    DataBuffer& payload = request.GetReadStream();
    SString token;
    SocketAddress announced;
    // The token must be read before the address, as they lie in that order. If either cannot be
    // read or the token is empty, no listener is opened and the offer carries an empty address.
    const bool announcedPeer = payload.ReadString(token, PeerConnection::kMaxToken) &&
                               token.Len() > 0 && announced.Read(payload);
    if (announcedPeer)
        Listen();
    // A repeated request for the pending user ends the wait: token, waiting connections and
    // listener go, and no offer is sent.
    if (user == pendingPeer_) {
        ForgetPendingPeer();
        return;
    }
    SocketsMessage offer;
    BuildAddressOffer(offer, user, announcedPeer ? GetOwnAddress() : SocketAddress());
    if (host_.send)
        host_.send(offer);
    pendingPeer_ = user;
    // With an empty token OnAccept refuses every connection, so the address stored next counts
    // only for an announced peer.
    pendingToken_ = announcedPeer ? token : SString();
    pendingAddress_ = announced;
}

// 50: the other player offers his address (the server adds the link's token behind it).
void PeerConnectionManager::HandleAddressOffer(const SocketsMessage& message) {
    const std::int32_t user = message.userId;
    if (FindPeer(user))
        return;
    SocketsMessage offer(message);
    DataBuffer& payload = offer.GetReadStream();
    SocketAddress address;
    if (!address.Read(payload))
        return;
    SString token;
    if (!payload.ReadString(token, PeerConnection::kMaxToken))
        token = SString();
    // The user becomes pending even if the offer then proves unusable and no connect is started.
    pendingPeer_ = user;
    if (address.Address == 0 || address.GetPort() == 0)
        return; // the other side could not listen: the game stays on the server
    if (!host_.lobbyLocalAddress || host_.lobbyLocalAddress().Address == 0)
        return; // not online: an offer cannot be the server's
    PeerConnection* connection = PeerConnection::ConnectTo(
        "PeerClient", address,
        Link(this, static_cast<Link::Function>(&PeerConnectionManager::OnConnected)));
    if (!connection)
        return;
    connection->peerUserId = user;
    connection->token = token;
    // From here the list owns the connection, and OnConnected accepts only one it finds there.
    connecting_.push_back(Owned(connection));
}

bool PeerConnectionManager::IsAnnouncedPeer(const PeerConnection& connection) const {
    // The test for an empty pending token matters: without it, a hello with an empty token would
    // match when none is expected.
    return pendingPeer_ != 0 && pendingToken_.Len() > 0 && connection.GetPeerId() == pendingPeer_ &&
           SamePeerToken(connection.GetPeerToken(), pendingToken_);
}

long PeerConnectionManager::OnAccept(void* error) {
    if (!listening_) {
        LogAdd(SString("Peer accept failed: nothing listens"));
        return 0;
    }
    if (error && *static_cast<int*>(error) != 0) {
        LogAdd("Peer accept failed: error " + SString(*static_cast<int*>(error)));
        return 0;
    }
    // Held by an owner from the start, so each early return below destroys the connection.
    Owned connection(PeerConnection::CreateForAccept("PeerServer"));
    connection->Accept(*listening_);
    if (!connection->IsConnected()) {
        LogAdd("Peer accept failed: the accepted socket is not connected");
        return 0;
    }
    const SocketAddress from = connection->GetPeerAddress();
    // Only the host address is compared, because a connecting client usually gets its port from
    // the system.
    if (pendingToken_.Len() == 0 || from.Address != pendingAddress_.Address) {
        LogAdd("Peer link refused: " + from.GetIpText());
        return 0;
    }
    connection->helloLink =
        Link(this, static_cast<Link::Function>(&PeerConnectionManager::OnAcceptedHello));
    // The longest silent one makes room, so that silent clients never lock the peer out.
    if (waiting_.size() >= kMaxWaiting)
        waiting_.erase(waiting_.begin());
    waiting_.push_back(std::move(connection));
    return 0;
}

long PeerConnectionManager::OnAcceptedHello(void* hello) {
    auto* connection = static_cast<PeerConnection*>(hello);
    // Taken out of the list at once, so a refused hello destroys its connection on return and
    // clearing waiting_ below spares the accepted one.
    Owned accepted = Take(waiting_, connection);
    if (!accepted) {
        LogAdd(SString("Peer link refused: a hello from a connection that waits for none"));
        return 0;
    }
    if (!IsAnnouncedPeer(*accepted)) {
        LogAdd("Peer link refused: a hello without the link's token");
        return 0;
    }
    accepted->helloLink = Link();
    accepted->peerUserId = pendingPeer_;
    // Copied before the pending token is cleared, because the answering hello still has to carry
    // it.
    const SString token = pendingToken_;
    // The listener served its one peer; an offer of a later game opens a new one.
    pendingToken_ = SString();
    waiting_.clear();
    CloseListener();
    timer_.Stop();
    ++accepted->useCount;
    PeerConnection* kept = accepted.get();
    connections_.push_back(std::move(accepted));
    kept->SendHello(host_.ownId ? host_.ownId() : 0, token);
    const bool duplicate =
        std::any_of(connections_.begin(), connections_.end(), [kept](const Owned& entry) {
            return entry.get() != kept && entry->peerUserId == kept->peerUserId;
        });
    // Another link to the same user already exists, so that one stays and the new one is destroyed
    // undelivered. delivery_ is left as it was.
    if (duplicate) {
        Take(connections_, kept);
        return 0;
    }
    Deliver(kept);
    return 0;
}

long PeerConnectionManager::OnConnected(void* connected) {
    // The pointer arrives as a Connection, so it is cast back to that type before the checked cast
    // down.
    auto* connection = dynamic_cast<PeerConnection*>(static_cast<Connection*>(connected));
    if (!connection)
        return 0;
    Owned owned = Take(connecting_, connection);
    if (!owned) {
        LogAdd(SString("Peer link refused: a connect that is no longer awaited"));
        return 0;
    }
    timer_.Stop();
    ++owned->useCount;
    connections_.push_back(std::move(owned));
    // The hello is written before delivery, so it precedes whatever the receiver writes on the
    // link.
    connection->SendHello(host_.ownId ? host_.ownId() : 0, connection->token);
    Deliver(connection);
    return 0;
}

void PeerConnectionManager::Deliver(PeerConnection* connection) {
    const Link delivery = delivery_;
    // Emptied before the call, so each delivery link is used once and the receiver can have a new
    // one set during the call.
    delivery_ = Link();
    delivery.Call(connection);
}
