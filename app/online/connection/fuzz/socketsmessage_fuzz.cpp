// Fuzz target of the server message reader: the first four bytes are the frame key, the rest a
// received body. A body that unpacks must pack again to a body that unpacks to the same header.
#include "app/online/connection/socketsmessage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint32_t key =
        data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    const DataBuffer body(data + 4, static_cast<std::int32_t>(size - 4));
    SocketsMessage message;
    if (message.Unpack(body, key) != SocketsMessage::kUnpacked)
        return 0;
    DataBuffer packed;
    message.Pack(packed, key);
    SocketsMessage again;
    if (again.Unpack(packed, key) != SocketsMessage::kUnpacked || again.type != message.type ||
        again.userId != message.userId || again.value != message.value ||
        again.serial != message.serial || again.HasPayload() != message.HasPayload())
        std::abort();
    return 0;
}
