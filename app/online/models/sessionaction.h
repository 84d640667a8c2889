#pragma once
// A control step of a server game session (start, reset, player change, request and answer)
// as routed sub-type 220 carries it.
#include "app/online/connection/socketsmessage.h"

#include <cstdint>

// The codes of a session action. The game sessions also send the codes 3 and 4.
enum class SessionActionType : std::int16_t {
    kReset = 0,
    kPlayerChange = 1,
    kPlayerChangeB = 5,
    kStart = 7,
    kNotice = 8,
    kRequest = 9,
    kAccepted = 10,
    kDeclined = 11,
};

// Payload, little-endian: int16 actionType, int32 value1 … value5.
struct SessionAction {
    static constexpr std::uint16_t kSubType = 220;

    // The routed message (user id 1, value 0 unless the sender sets the header otherwise)
    // with the payload; out becomes a copy of it.
    void ToMessage(SocketsMessage& out) const;
    // Rewinds the payload and reads the six fields; values behind the payload's end read as
    // 0 (a bare action carries only its type). False, with the action unchanged, when not even
    // the type is there.
    bool Read(SocketsMessage& message);

    SessionActionType actionType = SessionActionType::kReset;
    // The arguments; their meaning depends on the action type.
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0;
    std::int32_t value5 = 0;
};
