#pragma once
// SessionReport: what a server game session tells the server about the client during a game
// (routed sub-type 19): how often the user switched between the program's frame windows, the
// machine's processor count, the edition's identity and three values of the session.
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/socketsmessage.h"

#include <cstdint>

// The edition's identity record the report carries: the log-on's client version record.
using EditionIdentity = LogonClientVersion;

struct SessionReport {
    static constexpr std::uint16_t kSubType = Wire(RoutedType::GameReport);
    // flags: the session has a direct peer connection to the opponent.
    static constexpr std::int32_t kPeerLinkFlag = 0x1;

    // Payload, little-endian: a nested block (length word) of the edition identity (six
    // 16-bit values, two 32-bit values), frameSwitches and the processor count (32-bit each);
    // then sessionValue, kernelValue and flags (32-bit each). The routed message of the
    // report with user id and value 0.
    SocketsMessage ToMessage() const;
    // Reads the payload back (the server's side and the tests); false when it is cut short.
    bool Read(SocketsMessage& message, EditionIdentity* edition = nullptr,
              std::int32_t* processors = nullptr);

    std::int32_t frameSwitches = 0;
    std::int32_t sessionValue = 0;
    std::int32_t kernelValue = 0;
    std::int32_t flags = 0;
};
