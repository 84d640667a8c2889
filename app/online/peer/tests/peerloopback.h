#pragma once
// What the peer tests need to play the server for peer managers in one process: the loopback
// address, a lobby that only writes down what its sessions send, the server's peer request with
// the link's token and the address it saw the other player at, and an address offer passed on
// to the other player with the token.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/sessionhost.h"
#include "app/online/peer/peerconnectionmanager.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace peer_loopback {

inline SocketAddress LoopbackAt(std::uint16_t port = 0) {
    return SocketAddress(127, 0, 0, 1, port);
}

// A lobby whose server messages are only written down.
class QuietHost : public SessionHost {
public:
    QuietHost(std::int32_t id, SString name) : id(id), name(std::move(name)) {}
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return id; }
    SString GetOwnName() const override { return name; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t, const PlayerItem*, std::int32_t) override {}
    std::uint32_t Now() const override { return 100000; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    std::int32_t id;
    SString name;
    std::vector<SocketsMessage> sent;
};

// The server's request to listen for the other player (type 51), seen at the loopback.
inline SocketsMessage PeerRequestFor(std::int32_t other, const char* token) {
    SocketsMessage request(PeerConnectionManager::kPeerRequest, other, 1);
    request.GetStream().WriteString(token);
    LoopbackAt().Write(request.GetStream());
    return request;
}

// A listener's address offer as the server passes it on to the other player, with the token.
inline SocketsMessage OfferPassedOn(const SocketsMessage& offer, const char* token) {
    SocketsMessage passed(offer);
    passed.value = 1;
    DataBuffer& payload = passed.GetStream();
    payload.SetPosition(payload.GetDataLength() + 4);
    payload.WriteString(token);
    return passed;
}

} // namespace peer_loopback
