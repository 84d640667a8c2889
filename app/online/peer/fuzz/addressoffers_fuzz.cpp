// Fuzz target of the peer manager's server messages: each input is a run of messages, each a
// 1-byte kind (even: a peer request 51, odd: an address offer 50), a 1-byte user choice (one of
// four players), a 2-byte payload length and that many payload bytes. An offer's address, when
// one can be read, is pointed at port 1 of 127.0.0.1 before the manager sees it, so that a run
// never connects anywhere else; the link's token behind it stays as fuzzed. The manager listens on
// 127.0.0.1 only and sends its offers nowhere.
#include "app/core/data/databuffer.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t OfferWord(const std::uint8_t* data, int bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < bytes; ++k)
        value |= static_cast<std::uint32_t>(data[k]) << (8 * k);
    return value;
}

// The offer's address moved to the loopback address; the bytes behind it kept.
void KeepOnLoopback(SocketsMessage& offer) {
    DataBuffer& payload = offer.GetReadStream();
    SocketAddress address;
    if (!address.Read(payload))
        return;
    DataBuffer rest;
    while (payload.Available() > 0)
        rest.WriteByte(payload.ReadByte());
    SocketAddress loopback(127, 0, 0, 1, 1);
    loopback.Host = address.Host;
    offer.ReleaseStream();
    loopback.Write(offer.GetStream());
    rest.Rewind();
    while (rest.Available() > 0)
        offer.GetStream().WriteByte(rest.ReadByte());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int offers = 0;
    {
        PeerConnectionManager peers(PeerConnectionManager::Host{
            [&offers](const SocketsMessage&) { return ++offers, 0; }, [] { return 5001; },
            [] { return SocketAddress(127, 0, 0, 1, 40000); }});
        std::size_t at = 0;
        while (size - at >= 4) {
            const bool request = (data[at] & 1) == 0;
            const std::int32_t user = 5002 + (data[at + 1] & 3);
            std::size_t length = OfferWord(data + at + 2, 2);
            at += 4;
            if (length > size - at)
                length = size - at;
            SocketsMessage message(request ? PeerConnectionManager::kPeerRequest
                                           : PeerConnectionManager::kAddressOffer,
                                   user, 1);
            if (length > 0)
                message.GetStream().Write(data + at, static_cast<std::int32_t>(length));
            at += length;
            if (!request)
                KeepOnLoopback(message);
            peers.Handle(message);
            if (peers.GetCount() != 0)
                std::abort(); // no peer ever said hello
        }
    }
    plat::MSG posted;
    while (plat::PeekMessage(&posted, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&posted);
    return 0;
}
