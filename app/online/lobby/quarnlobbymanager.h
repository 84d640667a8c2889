#pragma once
// QuarnLobbyManager: the product's lobby manager, the one the lobby window builds. The
// product's own messages, commands and staff features come with it later; it changes nothing
// of the lobby manager yet.
#include "app/online/lobby/lobbymanager.h"

class QuarnLobbyManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
};
