#pragma once
// RZGameStatusChange: what happens to a server game (a request to watch it, its state changing),
// told by the client or the server; alone as routed sub-type 400, as a list in message type 106.
#include "app/online/connection/socketsmessage.h"

#include <cstdint>
#include <vector>

struct RZGameStatusChange {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::GameStatus);
    static constexpr std::uint16_t kListType = Wire(MessageType::GameStatusList);
    // The most records a list message may announce.
    static constexpr std::int32_t kMaxListCount = 4000;

    RZGameStatusChange() = default;
    RZGameStatusChange(std::int32_t code, std::int32_t value, std::int32_t userId)
        : code(code), value(value), userId(userId) {}

    // Value, code, user id, extra (i32 each), the two small values (u16 each): 20 bytes.
    void Write(DataBuffer& buffer) const;
    // The same order; missing bytes read as 0. True when at least the value and the code were
    // there.
    bool Read(DataBuffer& buffer);
    // Rewinds the message's payload and reads one record.
    bool FromMessage(SocketsMessage& message);
    // Routed sub-type 400, header user id = the record's user id, value 1.
    SocketsMessage ToMessage() const;

    std::int32_t code = -1;
    // The game's session id.
    std::int32_t value = 0;
    std::int32_t userId = 0;
    std::int32_t extra = 0;
    std::uint16_t firstSmallValue = 0;
    std::uint16_t secondSmallValue = 0;
};

// The records of a type-106 message.
struct RZGameStatusChangeList {
    // Enters the block, reads the count and that many records; false, the list empty, when the
    // count is above RZGameStatusChange::kMaxListCount or negative.
    bool FromMessage(SocketsMessage& message);
    std::vector<RZGameStatusChange> changes;
};
