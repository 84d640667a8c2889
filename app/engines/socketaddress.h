#pragma once
// SocketAddress: a network address record: a host name and an IPv4 socket address (family,
// port and address). Default-constructed empty: no host, the IPv4 family, port 0, address 0.
#include "framework/base/sstring.h"

#include <cstdint>

struct SocketAddress {
    // The IPv4 address family's number.
    static constexpr std::uint16_t kFamilyIPv4 = 2;

    bool IsEmpty() const { return Host.Len() == 0 && Port == 0 && Address == 0; }

    SString Host;
    std::uint16_t Family = kFamilyIPv4;
    std::uint16_t Port = 0;
    std::uint32_t Address = 0;
};
