/*
 * Turns each answered hop of a trace into a line of text and a report to the server. OnHop drives
 * it: it resolves the name, formats the line, posts it and then sends the bare address. Both
 * handlers are optional.
 */
#include "app/online/models/rztraceroute.h"

#include "app/online/connection/socketsmessage.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdio>

namespace {

// The reverse lookup of the system's name service; only a real name counts.
std::string SystemNameOf(std::uint32_t address) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = address;
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD makes the call fail for an address without a name instead of returning its
    // digits, so the empty result can select the nameless line format.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host,
                    sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
        return {};
    return host;
}

// The four bytes of an address in network order, first byte first.
void Bytes(std::uint32_t address, unsigned (&bytes)[4]) {
    // Reading bytes in memory order gives the same result on machines of either byte order.
    const auto* raw = reinterpret_cast<const unsigned char*>(&address);
    for (int k = 0; k < 4; ++k)
        bytes[k] = raw[k];
}

} // namespace

RZTraceRoute::RZTraceRoute(Links links, NameLookup lookup)
    : links_(std::move(links)), lookup_(lookup ? std::move(lookup) : NameLookup(SystemNameOf)) {}

SString RZTraceRoute::FormatAddress(std::uint32_t address) {
    unsigned b[4];
    Bytes(address, b);
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return SString(text);
}

SString RZTraceRoute::FormatLine(int hop, std::uint32_t address, const std::string& hostName) {
    SString line(hop);
    line += "\t";
    if (hostName.empty()) {
        line += FormatAddress(address);
        // Only the nameless form ends with a newline.
        line += "\n";
        return line;
    }
    line += SString(hostName.c_str());
    line += " [";
    line += FormatAddress(address);
    line += "]";
    return line;
}

bool RZTraceRoute::OnHop(int hop, const plat::CHostTraceMultiReply& record) {
    // A hop without an answer is skipped, and true lets the trace go on.
    if (record.status != 0)
        return true;
    const SString line = FormatLine(hop, record.address, lookup_(record.address));
    if (links_.postLine)
        links_.postLine(line);
    if (links_.send) {
        SocketsMessage message(kHopType, links_.ownUserId ? links_.ownUserId() : 0, 1);
        message.GetStream().WriteString(FormatAddress(record.address));
        links_.send(message);
    }
    return true;
}
