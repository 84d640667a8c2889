#pragma once
// LobbyManager::AdministrationHostAdapter: the lobby manager as its administration handler sees
// it (LobbyAdministrationHost). Each request goes to the manager: the record of handled messages
// and shown lists, the own id, the output and boxes, the statistics dialog, the own rating data
// and the rating requests, the rating results the manager runs, the query of a player's ratings
// and the query of a listed player.
#include "app/online/lobby/lobbyadministrationhandler.h"
#include "app/online/lobby/lobbymanager.h"

class LobbyManager::AdministrationHostAdapter final : public LobbyAdministrationHost {
public:
    explicit AdministrationHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteAdministrationHandled(const char* handler, SocketsMessage& message) override;
    void NoteListShown(const std::string& dialog, const SocketsMessage& message,
                       std::int32_t entries) override;
    void ReportDamagedAdministration(const SocketsMessage& message) override;
    std::int32_t GetAdministrationOwnId() const override;
    void AddAdministrationLine(const SString& text, std::int16_t colour) override;
    void ShowAdministrationBox(const SString& text, bool error) override;
    void ShowServerStatistics(SocketsMessage& message) override;
    void TellRatingDataArrived() override;
    void ShowRatingResults(const SocketsMessage& message) override;
    void QueryListedPlayer(const SString& name) override;
    void QueryPlayerRatings(std::int32_t userId, const SString& name) override;

private:
    // Lobby event 34: the own rating data arrived.
    static constexpr std::int32_t kRatingDataArrived = 34;

    LobbyManager& manager_;
};
