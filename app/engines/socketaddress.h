#pragma once
// SocketAddress: a network address: a host name and an IPv4 socket address (family, port and
// address). Default-constructed empty: no host, the IPv4 family, port 0, address 0. Its stored
// form is the host text followed by the 16 bytes of the IPv4 socket address (family, port and
// address in network order, 8 zero bytes).
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

struct SocketAddress {
    // The IPv4 address family's number.
    static constexpr std::uint16_t kFamilyIPv4 = 2;
    // Longest host text Read accepts.
    static constexpr std::int32_t kMaxHostText = 1024;

    SocketAddress() = default;
    // The address of four bytes in dotted order and a port.
    SocketAddress(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                  std::uint16_t port);
    // The host is kept; a dotted text gives the address directly, otherwise (with lookUp) the
    // name's first IPv4 address. When nothing gives one the address stays 0 and LookupError is
    // kInvalidArgument.
    SocketAddress(const SString& host, std::uint16_t port, bool lookUp = true);

    bool IsEmpty() const { return Host.Len() == 0 && Port == 0 && Address == 0; }
    std::uint16_t GetPort() const { return Port; }
    void SetPort(std::uint16_t port) { Port = port; }
    // Address byte 0 to 3 in dotted order.
    std::uint8_t GetByte(int index) const;
    // The address as the system writes it ("a.b.c.d").
    SString GetIpText() const;
    // The four bytes as decimal numbers joined by ".".
    SString GetDottedText() const;
    // The host when there is one, else the IP text.
    SString GetHostText() const;
    // The host text, then ", Port=" and the port.
    SString Describe() const;

    // Writes the stored form.
    void Write(DataBuffer& buffer) const;
    // Reads the stored form; false on a short read or a host text above kMaxHostText.
    bool Read(DataBuffer& buffer);

    // The error of a failed look-up (invalid argument).
    static constexpr int kInvalidArgument = 10022;

    SString Host;
    std::uint16_t Family = kFamilyIPv4;
    // The port, host order.
    std::uint16_t Port = 0;
    // The IPv4 address, network order (its first byte in memory is the first dotted number).
    std::uint32_t Address = 0;
    // 0, or kInvalidArgument when the host could not be resolved.
    int LookupError = 0;
};
