// The server tactics' requests under the names the tactics run gives them.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/tactics/tacticresults.h"

void LobbyManager::RequestNextTactic() {
    SendTacticsNext();
}

bool LobbyManager::SendTacticsGiveUp() {
    return SendTacticsStop();
}

void LobbyManager::SendTacticAnswer(const SessionAction& answer, std::int32_t sendFlag) {
    SendTacticsAction(answer, sendFlag);
}

void LobbyManager::StoreTacticsResults(const TacticResults& results) {
    gamesHandler_.GetTacticsSamples().AddSessionResult(
        {results.solved, results.failed, results.firstServerValue});
}
