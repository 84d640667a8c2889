// The lobby manager's questions about its game sessions, answered by the session assistant.
#include "app/online/lobby/lobbymanager.h"

bool LobbyManager::HasPlaySession() const {
    return sessions_ && sessions_->HasPlayOrTacticsSession();
}

bool LobbyManager::HasTacticsSession() const {
    return false;
}

bool LobbyManager::HasWatchSession() const {
    return sessions_ && sessions_->GetOpenCount() > 0 && !sessions_->HasPlayOrTacticsSession();
}

bool LobbyManager::HasOwnWatchSession() const {
    return false;
}

bool LobbyManager::HasNoSession() const {
    return !sessions_ || sessions_->GetOpenCount() == 0;
}
