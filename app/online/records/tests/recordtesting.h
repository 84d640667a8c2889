#pragma once
// What the routed records' tests share: routed messages built from payload bytes, the payload
// bytes of a built message, and the refusal of every cut-off payload by a reader.
#include "app/online/connection/socketsmessage.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace recordtest {

using onlinetest::Bytes;
using onlinetest::ByteWriter;

// A routed message from the server (user id 1, value 0) of the sub-type carrying the bytes.
inline SocketsMessage Routed(std::uint16_t subType, const Bytes& bytes) {
    SocketsMessage message(UserDataMessage::kType, ByteWriter().Append(bytes).Buffer(), 1, 0);
    message.subType = subType;
    return message;
}

// The payload bytes of a message.
inline Bytes PayloadOf(SocketsMessage& message) {
    return onlinetest::BytesOf(message.GetStream());
}

// A reader under test: reads the message and describes the record it was left with.
struct ReaderCase {
    std::string label;
    std::uint16_t subType = 0;
    Bytes bytes;
    // Reads the message; true when the record was taken.
    std::function<bool(SocketsMessage&, std::string&)> read;
    // The description of the record read from the whole bytes.
    std::string expected;
};

// The description a reader leaves when it refuses: that of the empty record.
inline std::string EmptyDescription(const ReaderCase& c) {
    SocketsMessage empty = Routed(c.subType, {});
    std::string description;
    c.read(empty, description);
    return description;
}

} // namespace recordtest
