#pragma once
// PeerSessionLink: a played session's peer link over the peer manager's connection to the
// opponent's client. It writes the session's messages to the connection, hands what arrives on
// it to the session, asks it for the round trip, and on its drop closes the connection's socket
// and lets the manager release the opponent's link. The connection is looked up in the manager
// for every use: a link the manager found broken and ended is simply not there any more.
#include "app/online/models/playpeerlink.h"
#include "framework/base/link.h"

#include <cstdint>
#include <functional>
#include <memory>

class PeerConnection;
class PeerConnectionManager;
class PlayGameSession;

class PeerSessionLink : public PlayPeerLink, public LinkHdl {
public:
    // The link over the connection (the manager's) to the opponent.
    PeerSessionLink(PeerConnection& connection, PeerConnectionManager& manager,
                    std::int32_t opponentId);
    // Drops the link when the session did not.
    ~PeerSessionLink() override;
    PeerSessionLink(const PeerSessionLink&) = delete;
    PeerSessionLink& operator=(const PeerSessionLink&) = delete;

    // Hands the connection the manager delivered to the session as its peer link.
    static void Deliver(PeerConnection& connection, PeerConnectionManager& manager,
                        PlayGameSession& session);

    // The write error of a link that is not there.
    static constexpr int kNotConnected = 10057;

    int Write(const SocketsMessage& message) override;
    SString GetErrorText() const override;
    void Ping(std::function<void(std::int32_t milliseconds)> answer) override;
    void Drop() override;

private:
    long OnMessage(void* message);
    long OnPingAnswer(void* delay);
    // The manager's connection to the opponent; null once dropped or ended.
    PeerConnection* FindConnection() const;

    bool dropped_ = false;
    PeerConnectionManager& manager_;
    std::int32_t opponentId_;
    std::function<void(std::int32_t)> pingAnswer_;
    int lastError_ = 0;
};
