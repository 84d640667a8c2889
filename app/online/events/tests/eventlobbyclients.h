#pragma once
// Two lobby clients on the project's loopback server for the event messages: the tournament
// director, whose lobby the events send through, and a player. The lobby manager stays inside
// eventlobbyclients.cpp, so that the tests that use them see only the events' lobby interface.
#include "app/online/events/eventlobby.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class EventLobbyClients {
public:
    EventLobbyClients();
    ~EventLobbyClients();
    EventLobbyClients(const EventLobbyClients&) = delete;
    EventLobbyClients& operator=(const EventLobbyClients&) = delete;

    // Starts the server and logs both clients on into its room tree; false when either did not
    // enter the room or the director does not see the player there.
    bool Start();
    // The director's lobby as the events see it.
    EventLobby& Director();
    std::int32_t PlayerId() const;
    // Sends a message behind those sent so far that the server reports and passes on to the
    // player (a director's result report, which the player's lobby ignores), and pumps until the
    // server reported it and the player received it. The server handles a client's messages in
    // turn, so by then it has reported and passed on all that the director sent before: a line
    // or message missing then never comes. False when the marker itself did not arrive within
    // the generous ceiling.
    bool Settle();
    // Whether the server reported a line starting with the prefix; when not, the lines it
    // reported are printed.
    bool HasServerLine(const std::string& prefix);
    // Whether the player's client received a routed message of the sub-type.
    bool PlayerReceivedRouted(std::uint16_t subType) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    // The markers Settle sent so far.
    std::size_t markers = 0;
};
