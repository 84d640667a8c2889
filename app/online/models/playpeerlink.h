#pragma once
// PlayPeerLink: what a played session needs of the direct link to the opponent's client. The
// lobby's peer manager sets the link up; the session writes its move records and requests to
// it beside the server, hears what arrives on it, asks it once per game for the round trip,
// and drops it when the game no longer needs it.
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

class PlayPeerLink {
public:
    virtual ~PlayPeerLink() = default;
    // Writes the message to the opponent's client: 0 when written or queued, else the socket's
    // error (10035: would block, the message waits).
    virtual int Write(const SocketsMessage& message) = 0;
    // The text of the link's last error, for the chat.
    virtual SString GetErrorText() const = 0;
    // Asks the other end for a round trip; the answer comes with the delay in milliseconds.
    virtual void Ping(std::function<void(std::int32_t milliseconds)> answer) = 0;
    // Closes the link, releases its socket and lets the manager forget the opponent's link.
    // The link is not used afterwards.
    virtual void Drop() = 0;

    // Called with every message that arrives on the link and that the link does not consume
    // itself; answers whether it was taken.
    std::function<bool(SocketsMessage& message)> received;
};
