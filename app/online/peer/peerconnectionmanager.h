#pragma once
// PeerConnectionManager: sets up and keeps the direct links between the user's client and the
// clients of his opponents. On the server's peer request (51) it listens and offers its address
// to the other player through the server (50); on an address offer (50) it connects to the
// address offered. Each link is handed once to the playing session that waits for it (the
// delivery link) and lives while sessions use it.
//
// The listener binds only the lobby connection's local address, takes only the peer the server
// announced, from the address the server saw him at, whose hello carries the server's token for
// this link, and closes once that peer is linked. Everything runs on the user-interface thread.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/peer/peerconnection.h"
#include "framework/base/link.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AsyncSocket;

class PeerConnectionManager : public LinkHdl {
public:
    static constexpr std::uint16_t kAddressOffer = Wire(MessageType::PeerAddressOffer);
    static constexpr std::uint16_t kPeerRequest = Wire(MessageType::PeerRequest);
    static constexpr std::int32_t kListenBacklog = 0x7FFFFFFF;
    static constexpr std::size_t kInitialCapacity = 10;
    // Accepted links that have not said hello yet; the oldest gives way to a new one.
    static constexpr std::size_t kMaxWaiting = 4;

    // What the manager needs of the lobby, which fills it in: sending to the server, the own user
    // id and the local address of the lobby connection's socket.
    struct Host {
        std::function<int(const SocketsMessage&)> send;
        std::function<std::int32_t()> ownId;
        std::function<SocketAddress()> lobbyLocalAddress;
    };

    explicit PeerConnectionManager(Host host);
    ~PeerConnectionManager();
    PeerConnectionManager(const PeerConnectionManager&) = delete;
    PeerConnectionManager& operator=(const PeerConnectionManager&) = delete;

    // The dispatcher's entry for messages 50 and 51.
    void Handle(const SocketsMessage& message);
    void HandlePeerRequest(const SocketsMessage& message);
    void HandleAddressOffer(const SocketsMessage& message);

    // Drops broken links first; then the link to the user, or null.
    PeerConnection* FindPeer(std::int32_t userId);
    // A session lets go of its link to the user: the delivery link is cleared, the pending mark
    // of the user too, and the link ends when no session uses it any more. Answers the link
    // while it still lives, else null.
    PeerConnection* ReleasePeer(std::int32_t userId);
    // Closes every link's socket at once.
    void CloseAllPeers();
    // Starts listening on the lobby connection's local address (nothing when listening is
    // blocked or a listener exists).
    void Listen();
    // The lobby connection's local address with the listener's port; empty without a listener.
    SocketAddress GetOwnAddress() const;
    // Type 50 from the own id to the target, carrying the address.
    void BuildAddressOffer(SocketsMessage& message, std::int32_t targetUserId,
                           const SocketAddress& address) const;

    // Called once with the next link that is established (a PeerConnection*), then cleared.
    void SetDeliveryLink(const Link& link) { delivery_ = link; }
    // "BlockP2P": the client never listens (it still connects to offers).
    void SetListeningBlocked(bool blocked) { listeningBlocked_ = blocked; }
    // The timer of the session that waits for a link; stopped when a link is established.
    LobbyTimer& GetTimer() { return timer_; }

    bool IsListening() const { return listening_ != nullptr; }
    // The address the listener is bound to; empty without one.
    SocketAddress GetListeningAddress() const;
    std::int32_t GetPendingPeer() const { return pendingPeer_; }
    std::int32_t GetCount() const { return static_cast<std::int32_t>(connections_.size()); }
    // Accepted links whose hello has not come yet, and links still connecting.
    std::int32_t GetWaitingCount() const { return static_cast<std::int32_t>(waiting_.size()); }
    std::int32_t GetConnectingCount() const {
        return static_cast<std::int32_t>(connecting_.size());
    }

private:
    struct Destroyer {
        void operator()(PeerConnection* connection) const;
    };
    using Owned = std::unique_ptr<PeerConnection, Destroyer>;
    using List = std::vector<Owned>;

    long OnAccept(void* error);
    long OnConnected(void* connection);
    long OnAcceptedHello(void* connection);
    static Owned Take(List& list, const PeerConnection* connection);
    static void DropBroken(List& list, std::int32_t& pendingPeer,
                           bool (*broken)(const PeerConnection&));
    bool IsAnnouncedPeer(const PeerConnection& connection) const;
    void Establish(Owned connection, const SString& token);
    void ForgetPendingPeer();
    void CloseListener();
    void Deliver(PeerConnection* connection);

    Host host_;
    AsyncSocket* listening_ = nullptr;
    List connections_;
    List waiting_;
    List connecting_;
    std::int32_t pendingPeer_ = 0;
    // What the server announced for the pending peer: the token of the link and the address
    // it saw the peer at.
    SString pendingToken_;
    SocketAddress pendingAddress_;
    Link delivery_;
    LobbyTimer timer_;
    std::uint8_t flag_ = 1;
    bool listeningBlocked_ = false;
};

// The name the lobby's dispatcher once knew the manager by.
using PeerLinkManager = PeerConnectionManager;
