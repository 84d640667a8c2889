#include "app/online/lobby/lobbyeventhostadapter.h"

void LobbyManager::EventHostAdapter::NoteEventHandled(const char* handler,
                                                      SocketsMessage& message) {
    manager_.Pass(handler, message);
}

TournamentAssistant* LobbyManager::EventHostAdapter::GetEventAssistant() {
    return manager_.tournament_.get();
}

std::int32_t LobbyManager::EventHostAdapter::GetEventRoomId() const {
    return manager_.currentRoom_.roomId;
}

std::int32_t LobbyManager::EventHostAdapter::GetEventRegistrationRoom(int which) const {
    return manager_.registrationRooms_[which];
}

void LobbyManager::EventHostAdapter::SetEventRegistrationRooms(std::int32_t join,
                                                               std::int32_t leave,
                                                               std::int32_t registered) {
    manager_.SetRegistrationRooms(join, leave, registered);
}

void LobbyManager::EventHostAdapter::SendEventOwnStatus() {
    manager_.SendOwnStatus();
}
