#pragma once
// What the routed records' tests share: routed messages built from payload bytes, the payload
// bytes of a built message, and the refusal of every cut-off payload by a reader.
#include "app/online/connection/socketsmessage.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace recordtest {

using ardenix_testing::operator<<;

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
    std::string name;
    std::uint16_t subType = 0;
    Bytes bytes;
    // Reads the message; true when the record was taken.
    std::function<bool(SocketsMessage&, std::string&)> read;
    // The description of the record read from the whole bytes.
    std::string expected;
};

// The bytes with one to three damages: a byte changed, a 32-bit word set to a value at a
// limit, the end cut off, or random bytes appended.
inline Bytes Damaged(Bytes bytes, std::mt19937& random) {
    const std::int32_t words[] = {-1,
                                  0,
                                  1,
                                  0x7FFFFFFF,
                                  static_cast<std::int32_t>(0x80000000),
                                  static_cast<std::int32_t>(bytes.size())};
    const int damages = 1 + static_cast<int>(random() % 3);
    for (int d = 0; d < damages; ++d) {
        const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
        switch (random() % 4) {
        case 0:
            if (!bytes.empty())
                bytes[at] = static_cast<std::uint8_t>(random());
            break;
        case 1:
            if (at + 4 <= bytes.size()) {
                const auto word = static_cast<std::uint32_t>(words[random() % 6]);
                for (int i = 0; i < 4; ++i)
                    bytes[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
            }
            break;
        case 2:
            bytes.resize(at);
            break;
        default:
            for (int i = 0; i < 1 + static_cast<int>(random() % 8); ++i)
                bytes.push_back(static_cast<std::uint8_t>(random()));
        }
    }
    return bytes;
}

// Reads damaged forms of the case's bytes: each is read or refused, and a refusal leaves the
// empty record behind.
inline void ExpectWholeRecordOrNone(const ReaderCase& c, unsigned seed) {
    std::string empty;
    SocketsMessage none = Routed(c.subType, {});
    c.read(none, empty);
    std::mt19937 random(seed);
    for (int round = 0; round < 200; ++round) {
        SocketsMessage message = Routed(c.subType, Damaged(c.bytes, random));
        std::string description;
        if (!c.read(message, description))
            EXPECT_EQ(description, empty) << "round " << round << " of seed " << seed;
    }
}

} // namespace recordtest
