#pragma once
// The server's status answer (routed sub-type 28): three values, a status code and a text.
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>

class SocketsMessage;

// Payload: valueA, valueB, valueC (32 bits each), status (16 bits), statusText (text of at
// most 200 characters), then one nested block that is skipped whole.
struct StatusAnswer {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::FollowStatus);
    static constexpr std::int32_t kMaxStatusText = 200;

    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    std::int32_t valueC = 0;
    SString statusText;
    std::int16_t status = 0;

    // Reads the answer from the payload's start; false, with every field empty, when the
    // message is of another sub-type, its payload ends early, the text is longer than allowed or
    // the closing block is cut short.
    bool FromMessage(SocketsMessage& message);
};
