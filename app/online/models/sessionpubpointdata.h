#pragma once
// SessionPubPointData: the server's message of type 851 naming the media publishing point
// that carries a game session's live audio and video. It lives only while the message is
// handled.
#include "app/online/connection/messagekind.h"
#include "app/online/pubpointdata.h"

#include <cstdint>

class SocketsMessage;

struct SessionPubPointData {
    static constexpr std::uint16_t kType = Wire(MessageType::SessionPubPoint);

    // Reads from the payload's start: int32 session id, one flag byte, the publishing point.
    // Missing bytes read as 0; the publishing point is used as read.
    explicit SessionPubPointData(SocketsMessage& message);
    ~SessionPubPointData() = default;

    // Carried with the record; nothing in the client reads it.
    std::uint8_t flag = 0;
    std::int32_t sessionId = 0;
    RZPubPointData pubPoint;
};
