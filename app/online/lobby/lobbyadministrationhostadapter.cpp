/*
 * Carries the administration handler's calls over to manager_, which does the output, the record
 * of handled messages and the server queries. The statistics dialog runs through the manager's
 * RunModal, and the arrival of rating data becomes a broadcast lobby event.
 */
#include "app/online/lobby/lobbyadministrationhostadapter.h"

#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobbybase/lobbyevent.h"

void LobbyManager::AdministrationHostAdapter::NoteAdministrationHandled(const char* handler,
                                                                        SocketsMessage& message) {
    manager_.Pass(handler, message);
}

void LobbyManager::AdministrationHostAdapter::NoteListShown(const std::string& dialog,
                                                            const SocketsMessage& message,
                                                            std::int32_t entries) {
    // The last field holds whatever the handler passes as the count; for the RatingResultsSheet
    // that is the user id.
    manager_.handled_.push_back({dialog, message.type, message.subType, entries});
}

void LobbyManager::AdministrationHostAdapter::ReportDamagedAdministration(
    const SocketsMessage& message) {
    manager_.ReportDamaged(message);
}

std::int32_t LobbyManager::AdministrationHostAdapter::GetAdministrationOwnId() const {
    return manager_.GetOwnId();
}

void LobbyManager::AdministrationHostAdapter::AddAdministrationLine(const SString& text,
                                                                    std::int16_t colour) {
    manager_.AddOutputLine(text, colour, kBold);
}

void LobbyManager::AdministrationHostAdapter::ShowAdministrationBox(const SString& text,
                                                                    bool error) {
    if (error)
        manager_.ShowErrorBox(text);
    else
        manager_.ShowInfoBox(text);
}

void LobbyManager::AdministrationHostAdapter::ShowServerStatistics(SocketsMessage& message) {
    const auto& dialog = LobbyDialogs::Get().serverStatistics;
    // Without an installed dialog RunModal is not entered at all. The lambda holds the dialog and
    // the message by reference, so it must have finished when this method returns.
    if (dialog)
        manager_.RunModal([&] {
            dialog(message);
            return true;
        });
}

void LobbyManager::AdministrationHostAdapter::TellRatingDataArrived() {
    LobbyEvent event(kRatingDataArrived, manager_.GetOwnId());
    manager_.Broadcast(event);
}

// The player is taken from the message's aux2. A runner's answer of 99 queries that player by id,
// an answer of -5 queries the name playerIds_ gives for 5, and without a runner nothing happens.
void LobbyManager::AdministrationHostAdapter::ShowRatingResults(const SocketsMessage& message) {
    manager_.RunRatingResults(message);
}

void LobbyManager::AdministrationHostAdapter::QueryListedPlayer(const SString& name) {
    manager_.QueryPlayer(name);
}

void LobbyManager::AdministrationHostAdapter::QueryPlayerRatings(std::int32_t userId,
                                                                 const SString& name) {
    manager_.QueryElo(userId, name);
}
