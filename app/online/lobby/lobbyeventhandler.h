#pragma once
// LobbyEventHandler: the lobby's messages of the events the user hosts or joins. Every routed
// message is offered first to the tournament assistant, the director of the event the user
// hosts, which may take it. The server's answer to the user's registration for the event of the
// current room (routed RegistrationAnswer, one boolean) makes that room the registered one or
// clears the registration, and the own status goes to the server again; the end of the
// registration (routed RegistrationEnd, as when the event's tournament ends) clears the current
// room from the registration rooms, and the own status goes to the server, so the other
// players' lists no longer show the player in the event. The handler keeps the registration
// rooms; the manager's registration commands, room changes and own status, and the player
// list's commands, read and set them through the manager. The lobby manager routes these
// messages here and is its LobbyEventHost.
#include "app/online/connection/socketsmessage.h"

#include <array>
#include <cstdint>

class TournamentAssistant;

class LobbyEventHost {
public:
    // Notes the handler that took the message in the manager's record of handled messages.
    virtual void NoteEventHandled(const char* handler, SocketsMessage& message) = 0;
    // The director of the event the user hosts; null without one.
    virtual TournamentAssistant* GetEventAssistant() = 0;
    virtual std::int32_t GetEventRoomId() const = 0;
    // The own status word goes to the server.
    virtual void SendEventOwnStatus() = 0;

protected:
    ~LobbyEventHost() = default;
};

class LobbyEventHandler {
public:
    explicit LobbyEventHandler(LobbyEventHost& host) : host_(host) {}

    // Offers the routed message to the tournament assistant; true when it took it.
    bool Offer(const SocketsMessage& message);
    // Takes the registration's messages (routed RegistrationAnswer and RegistrationEnd); false
    // for any other.
    bool Handle(SocketsMessage& message);

    // The registration rooms (0 when unused): 0 asked to join, 1 asked to leave, 2 registered.
    std::int32_t GetRegistrationRoom(int which) const { return registrationRooms_[which]; }
    void SetRegistrationRooms(std::int32_t join, std::int32_t leave, std::int32_t registered) {
        registrationRooms_ = {join, leave, registered};
    }
    // Whether any of the registration rooms is set.
    bool HasRegistration() const;

private:
    void HandleRegistrationAnswer(SocketsMessage& message);
    void HandleRegistrationEnd(SocketsMessage& message);

    LobbyEventHost& host_;
    std::array<std::int32_t, 3> registrationRooms_{0, 0, 0};
};
