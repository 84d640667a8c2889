#pragma once
// QuarnLobbyManager: the product's lobby manager, the one the lobby window builds. The
// product's own messages, commands and staff features come with it later; it changes nothing
// of the lobby manager yet.
#include "app/online/lobby/lobbymanager.h"

class QuarnLobbyManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;

    // A private line to the player, through the chat assistant.
    void SendPrivateChat(std::int32_t userId, const SString& text, std::int32_t recipientCount = 1,
                         std::int32_t contextId = 0) {
        GetChatAssistant()->SendPrivateChat(userId, text, recipientCount, contextId);
    }
};
