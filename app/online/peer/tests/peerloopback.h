#pragma once
// What the peer tests need to play the server for peer managers in one process: the loopback
// address, a lobby that only writes down what its sessions send, the server's peer request with
// the link's token and the address it saw the other player at, and an address offer passed on
// to the other player with the token.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/tests/recordingsessionhost.h"
#include "app/online/peer/peerconnectionmanager.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace peer_loopback {

inline SocketAddress LoopbackAt(std::uint16_t port = 0) {
    return SocketAddress(127, 0, 0, 1, port);
}

// A lobby whose server messages are only written down.
class QuietHost : public RecordingSessionHost {
public:
    QuietHost(std::int32_t id, SString name) : RecordingSessionHost(id, std::move(name), 100000) {}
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
