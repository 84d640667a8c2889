#pragma once
// Two lobby clients on the project's loopback server for the event messages: the tournament
// director, whose lobby the events send through, and a player. The lobby manager stays inside
// eventlobbyclients.cpp, so that the tests that use them see only the events' lobby interface.
#include "app/online/events/eventlobby.h"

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
    // Pumps until the server reported a line starting with the prefix (generous ceiling).
    bool WaitForServerLine(const std::string& prefix);
    // Pumps until the player's client received a routed message of the sub-type.
    bool WaitForPlayerRouted(std::uint16_t subType);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
