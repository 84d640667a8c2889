#pragma once
// PeerConnection: a direct TCP link between the clients of the two players of one server game,
// beside the server connection, for the game's moves and session actions. Either end greets
// with a hello (2000) naming its user and carrying the server's token for this link; a ping
// (2001) is answered (2002) and measures the link's one-way delay. Every other message goes to
// the message link. A peer connection never logs on: its frame key stays the initial one.
#include "app/online/connection/connection.h"
#include "app/online/connection/messagekind.h"

#include <cstdint>

class AsyncSocket;

class PeerConnection : public Connection {
public:
    static constexpr std::uint16_t kHello = Wire(MessageType::PeerHello);
    static constexpr std::uint16_t kPing = Wire(MessageType::PeerPing);
    static constexpr std::uint16_t kPingAnswer = Wire(MessageType::PeerPingAnswer);
    // The token a hello carries: a text of at most this many characters.
    static constexpr std::int32_t kMaxToken = 64;

    PeerConnection(const SString& name, const SocketAddress& address);
    explicit PeerConnection(const SString& name);

    // Makes the socket (the connection's own).
    void CreateSocket(bool flag = false);
    // A connection of the name to the address whose connected link is the given one, already
    // connecting; null (nothing kept) when the connect could not start.
    static PeerConnection* ConnectTo(const SString& name, const SocketAddress& address,
                                     const Link& connected);
    // Starts connecting to the address; false, with the socket's error shown, when it cannot.
    bool Connect(bool flag = false);
    // A connection of the name with a socket, for a listening socket's waiting peer.
    static PeerConnection* CreateForAccept(const SString& name);
    // Takes the listening socket's waiting peer; connected when that worked.
    void Accept(AsyncSocket& listening);

    // Writes the hello with the user id and the link's token; answers the write's result.
    int SendHello(std::int32_t id, const SString& token = SString());
    // Writes a ping and keeps the link to be told the delay (a pointer to the milliseconds).
    void Ping(const Link& pingLink);
    // Forgets every link; the owner calls it before letting go of the connection.
    void ClearLinks();

    bool HandleMessage(SocketsMessage& message) override;

    std::int32_t GetPeerId() const { return peerId_; }
    // The token of the last hello received.
    const SString& GetPeerToken() const { return peerToken_; }
    // The address of the other end; empty before the link is up.
    SocketAddress GetPeerAddress() const;

    // The user at the other end, as the manager knows him, and how many sessions use the link.
    std::int32_t peerUserId = 0;
    std::int32_t useCount = 0;
    // The server's token of this link, which the own hello carries.
    SString token;
    // Called with every message the link does not consume itself; non-zero: consumed.
    Link messageLink;
    // Called with the connection when a hello arrived.
    Link helloLink;

private:
    void AnswerPing();
    void OnPingAnswer();

    std::int32_t peerId_ = 0;
    SString peerToken_;
    Link pingLink_;
    std::uint32_t pingTime_ = 0;
};
