#pragma once
// A lobby manager for the tests that read what it would send: it keeps every message it sends
// and sends nothing.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"

#include <cstdint>
#include <vector>

class KeepingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};
