// Fuzz target of the lobby manager's dispatch: each input is a run of messages, each a 2-byte
// type, a 2-byte sub-type, a 4-byte last header word, a 2-byte payload length and that many
// payload bytes, handed to the receive runner in order (the room list 113, which the connection
// hands over, to its handler). Redirects (26) are sent on as type 27: a redirect connects to the
// address it names, which a fuzz run must not do; ping replies (32) as pings (31), whose reply
// waits half a second; web addresses the server asks to open are dropped. The seed corpus comes
// from the loopback server's scenes (testing/lobbyserver/make_fuzz_corpus.py).
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t Word(const std::uint8_t* data, int bytes) {
    std::uint32_t value = 0;
    for (int k = 0; k < bytes; ++k)
        value |= static_cast<std::uint32_t>(data[k]) << (8 * k);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LobbyDialogs::Get().openAddress = [](const std::string&) { return true; };
    LobbyManager manager(LogonIdentity("fuzz"), nullptr);
    std::size_t at = 0;
    while (size - at >= 10) {
        SocketsMessage message(static_cast<std::uint16_t>(Word(data + at, 2)), 1, 0);
        message.subType = static_cast<std::uint16_t>(Word(data + at + 2, 2));
        message.aux2 = static_cast<std::int32_t>(Word(data + at + 4, 4));
        std::size_t length = Word(data + at + 8, 2);
        at += 10;
        if (length > size - at)
            length = size - at;
        if (length > 0)
            message.GetStream().Write(data + at, static_cast<std::int32_t>(length));
        at += length;
        if (message.type == 26)
            message.type = 27;
        if (message.type == 32)
            message.type = 31;
        if (message.type == 113)
            manager.HandleRoomList(message);
        else
            manager.RunReceiveQueue(message);
    }
    if (manager.GetQueuedCount() != 0)
        std::abort();
    // The handlers' answers wait in this thread's queue: they are written (nowhere) and freed
    // before the manager goes.
    plat::MSG posted;
    while (plat::PeekMessage(&posted, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&posted);
    return 0;
}
