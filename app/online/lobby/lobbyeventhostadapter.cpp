/*
 * Forwards the event handler's requests to the manager, which keeps the state behind them.
 */
#include "app/online/lobby/lobbyeventhostadapter.h"

void LobbyManager::EventHostAdapter::NoteEventHandled(const char* handler,
                                                      SocketsMessage& message) {
    manager_.Pass(handler, message);
}

TournamentAssistant* LobbyManager::EventHostAdapter::GetEventAssistant() {
    // Lent, not handed over; when null, LobbyEventHandler::Offer answers false.
    return manager_.tournament_.get();
}

std::int32_t LobbyManager::EventHostAdapter::GetEventRoomId() const {
    return manager_.currentRoom_.roomId;
}

void LobbyManager::EventHostAdapter::SendEventOwnStatus() {
    manager_.SendOwnStatus();
}
