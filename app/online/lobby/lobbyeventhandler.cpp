#include "app/online/lobby/lobbyeventhandler.h"

#include "app/core/data/databuffer.h"
#include "app/online/lobby/lobbyassistants.h"

#include <algorithm>

bool LobbyEventHandler::Offer(const SocketsMessage& message) {
    TournamentAssistant* assistant = host_.GetEventAssistant();
    return assistant && assistant->OfferMessage(message);
}

bool LobbyEventHandler::HasRegistration() const {
    return std::any_of(registrationRooms_.begin(), registrationRooms_.end(),
                       [](std::int32_t room) { return room != 0; });
}

bool LobbyEventHandler::Handle(SocketsMessage& message) {
    switch (message.Routed()) {
    case RoutedType::RegistrationAnswer:
        HandleRegistrationAnswer(message);
        return true;
    case RoutedType::RegistrationEnd:
        HandleRegistrationEnd(message);
        return true;
    default:
        return false;
    }
}

void LobbyEventHandler::HandleRegistrationAnswer(SocketsMessage& message) {
    host_.NoteEventHandled("HandleRegistrationAnswer", message);
    // An answer without its boolean reads as a refusal.
    const bool registered = message.GetReadStream().ReadChar() != 0;
    SetRegistrationRooms(0, 0, registered ? host_.GetEventRoomId() : 0);
    host_.SendEventOwnStatus();
}

void LobbyEventHandler::HandleRegistrationEnd(SocketsMessage& message) {
    host_.NoteEventHandled("HandleRegistrationEnd", message);
    const std::int32_t room = host_.GetEventRoomId();
    for (std::int32_t& registration : registrationRooms_)
        if (registration == room)
            registration = 0;
    // The player is free again for everyone, not only in his own list: the server and the
    // other players' lists learn it from his status record.
    host_.SendEventOwnStatus();
}
