#pragma once
// The lobby's listener on a route trace to the playing server: for every hop that answered it
// writes a line for the user's trace output and reports the hop's address to the server as
// message type 911. It may run on the tracing thread: it reaches the user interface and the
// server only through the two handlers the lobby gives it (a posted line, a queued send).
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"
#include "platform/internet/traceroute.h"

#include <cstdint>
#include <functional>
#include <string>

class SocketsMessage;

class RZTraceRoute : public plat::TraceRoute {
public:
    static constexpr std::uint16_t kHopType = Wire(MessageType::TraceHop);

    // The host name of an IPv4 address in network order; empty when it has none.
    using NameLookup = std::function<std::string(std::uint32_t address)>;

    struct Links {
        std::function<void(const SString& line)> postLine;
        std::function<void(const SocketsMessage& message)> send;
        std::function<std::int32_t()> ownUserId;
    };

    // Looks names up in the system's name service unless a lookup is given.
    explicit RZTraceRoute(Links links, NameLookup lookup = {});

    // "hop\tname [a.b.c.d]" for a named hop, "hop\ta.b.c.d\n" for one without a name.
    static SString FormatLine(int hop, std::uint32_t address, const std::string& hostName);
    // "a.b.c.d" of an address in network order.
    static SString FormatAddress(std::uint32_t address);

protected:
    // Writes the line and reports the address for a hop that answered; always goes on.
    bool OnHop(int hop, const plat::CHostTraceMultiReply& record) override;

private:
    Links links_;
    NameLookup lookup_;
};
