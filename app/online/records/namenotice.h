#pragma once
// The own name that the client tells the server for look-ups: a plain message of type 21 or
// routed sub-type 700. Payload: name (text).
#include "app/online/connection/socketsmessage.h"
#include "app/online/records/senderheader.h"
#include "framework/base/sstring.h"

#include <cstdint>

struct NameNotice : SenderHeader {
    static constexpr std::uint16_t kType = Wire(MessageType::NameNotice);
    static constexpr std::uint16_t kSubType = Wire(RoutedType::NameNotice);

    // A message of type 21 with the record's header words.
    SocketsMessage ToMessage() const;
    // Routed sub-type 700 with the record's header words.
    SocketsMessage ToRoutedMessage() const;

    SString name;
};
