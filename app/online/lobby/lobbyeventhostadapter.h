#pragma once
// LobbyManager::EventHostAdapter: the lobby manager as its event handler sees it (LobbyEventHost).
// Each request goes to the manager: the record of handled messages, the tournament assistant, the
// current room and the own status word.
#include "app/online/lobby/lobbyeventhandler.h"
#include "app/online/lobby/lobbymanager.h"

class LobbyManager::EventHostAdapter final : public LobbyEventHost {
public:
    explicit EventHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteEventHandled(const char* handler, SocketsMessage& message) override;
    TournamentAssistant* GetEventAssistant() override;
    std::int32_t GetEventRoomId() const override;
    void SendEventOwnStatus() override;

private:
    LobbyManager& manager_;
};
