/*
 * Builds, shows and stores a network address made of a host text, a family, a port and four IPv4
 * bytes. Address keeps the first dotted number in its lowest eight bits; the constructors and Read
 * pack it that way and GetByte unpacks it, so the texts and Write share one order.
 */
#include "app/engines/socketaddress.h"

#include "app/core/data/databuffer.h"
#include "platform/sockets/streamsocket.h"

SocketAddress::SocketAddress(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                             std::uint16_t port)
    : Port(port) {
    const std::uint8_t bytes[4] = {b1, b2, b3, b4};
    for (int k = 0; k < 4; ++k)
        Address |= std::uint32_t{bytes[k]} << (8 * k);
}

SocketAddress::SocketAddress(const SString& host, std::uint16_t port, bool lookUp)
    : Host(host), Port(port) {
    if (plat::ParseDottedIPv4(host.GetStr(), Address))
        return;
    // Starts again from 0 after the failed parse. With lookUp off, a host that is not dotted ends
    // here with LookupError set too.
    Address = 0;
    if (!lookUp || !plat::ResolveHostIPv4(host.GetStr(), Address))
        LookupError = kInvalidArgument;
}

std::uint8_t SocketAddress::GetByte(int index) const {
    return static_cast<std::uint8_t>(Address >> (8 * (index & 3)));
}

SString SocketAddress::GetIpText() const {
    return plat::FormatDottedIPv4(Address).c_str();
}

SString SocketAddress::GetDottedText() const {
    SString text;
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            text += '.';
        text += static_cast<int>(GetByte(k));
    }
    return text;
}

SString SocketAddress::GetHostText() const {
    return Host.Len() > 0 ? Host : GetIpText();
}

SString SocketAddress::Describe() const {
    SString text = GetHostText();
    text += ", Port=";
    text += static_cast<int>(Port);
    return text;
}

void SocketAddress::Write(DataBuffer& buffer) const {
    // Family goes low byte first, the port high byte first: port 5000 (0x1388) gives 0x13, 0x88.
    // Bytes 8 to 15 stay zero.
    std::uint8_t bytes[16] = {};
    bytes[0] = static_cast<std::uint8_t>(Family);
    bytes[1] = static_cast<std::uint8_t>(Family >> 8);
    bytes[2] = static_cast<std::uint8_t>(Port >> 8);
    bytes[3] = static_cast<std::uint8_t>(Port);
    for (int k = 0; k < 4; ++k)
        bytes[4 + k] = GetByte(k);
    buffer.WriteString(Host);
    buffer.Write(bytes, 16);
}

bool SocketAddress::Read(DataBuffer& buffer) {
    SString host;
    if (!buffer.ReadString(host, kMaxHostText))
        return false;
    std::uint8_t bytes[16];
    if (buffer.Read(bytes, 16) != 16)
        return false;
    // Fields change only after both reads succeeded, so a failed Read leaves the object as it was.
    Host = host;
    Family = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    Port = static_cast<std::uint16_t>((bytes[2] << 8) | bytes[3]);
    Address = 0;
    for (int k = 0; k < 4; ++k)
        Address |= std::uint32_t{bytes[4 + k]} << (8 * k);
    return true;
}
