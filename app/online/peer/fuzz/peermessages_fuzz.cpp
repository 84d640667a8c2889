// Fuzz target of a peer link's message handling: each input is a run of messages, each a 2-byte
// type (hello 2000, ping 2001, ping answer 2002 or any other), a 4-byte user id, a 4-byte value,
// a 1-byte payload length and that many payload bytes, handed to an unconnected link in order.
// Whatever comes, the peer id is the last hello's and the token at most 64 characters.
#include "app/online/peer/peerconnection.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t PeerWord(const std::uint8_t* data, int bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < bytes; ++k)
        value |= static_cast<std::uint32_t>(data[k]) << (8 * k);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PeerConnection link("PeerFuzz");
    std::int32_t lastHello = 0;
    std::size_t at = 0;
    while (size - at >= 11) {
        const auto type = static_cast<std::uint16_t>(PeerWord(data + at, 2));
        SocketsMessage message(type, static_cast<std::int32_t>(PeerWord(data + at + 2, 4)),
                               static_cast<std::int32_t>(PeerWord(data + at + 6, 4)));
        std::size_t length = data[at + 10];
        at += 11;
        if (length > size - at)
            length = size - at;
        if (length > 0)
            message.GetStream().Write(data + at, static_cast<std::int32_t>(length));
        at += length;
        if (type == PeerConnection::kHello)
            lastHello = message.userId;
        link.HandleMessage(message);
        if (link.GetPeerId() != lastHello ||
            static_cast<std::int32_t>(link.GetPeerToken().Len()) > PeerConnection::kMaxToken)
            std::abort();
    }
    return 0;
}
