#pragma once
// LobbyManager::PeerLinkerHostAdapter: the lobby manager as its peer session linker sees it
// (PeerLinkerHost): the manager's peer manager and its open sessions.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/peer/peerlinkerhost.h"

class LobbyManager::PeerLinkerHostAdapter final : public PeerLinkerHost {
public:
    explicit PeerLinkerHostAdapter(LobbyManager& manager) : manager_(manager) {}

    PeerConnectionManager* GetLinkerPeers() const override;
    SessionList& GetLinkerSessions() override;

private:
    LobbyManager& manager_;
};
