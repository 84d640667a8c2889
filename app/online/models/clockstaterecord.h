#pragma once
// The clock records of a game session: the clock state a session sends and receives (routed
// sub-type 21) and the clock correction the server sends (routed sub-type 38).
#include "app/online/connection/messagekind.h"

#include <cstdint>

class DataBuffer;
class SocketsMessage;

// White's and Black's times, a spare word and a flags word whose bit 0x1 names the side.
struct ClockStateRecord {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::SessionRecordA);
    static constexpr std::int32_t kSideFlag = 0x1;

    std::int32_t whiteTime = 0;
    std::int32_t blackTime = 0;
    std::int32_t spare = 0;
    std::int32_t flags = 0;

    void Clear();
    // The four fields in their order, int32 each.
    void Write(DataBuffer& buffer) const;
    // The same order; always succeeds (missing bytes read as 0).
    bool Read(DataBuffer& buffer);
    // Rewinds the message's payload and reads.
    bool Read(SocketsMessage& message);
};

// A correction of both clocks: kind 1 adds times, kind 2 percentages.
struct ClockCorrectionRecord {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::SessionRecordB);
    static constexpr std::int32_t kAddTimes = 1;
    static constexpr std::int32_t kAddPercent = 2;

    std::int32_t kind = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;

    // Rewinds the payload: three int32, then one block entered and left unread. Always
    // succeeds.
    bool Read(SocketsMessage& message);
};
