/*
 * Lends out the manager's peer connections, null when it holds none, and its session list.
 */
#include "app/online/lobby/lobbypeerlinkerhostadapter.h"

PeerConnectionManager* LobbyManager::PeerLinkerHostAdapter::GetLinkerPeers() const {
    return manager_.peers_.get();
}

SessionList& LobbyManager::PeerLinkerHostAdapter::GetLinkerSessions() {
    return manager_.GetSessionList();
}
