// The lobby manager's side of the rating results: the runner the rating dialogs install, and
// what the lobby asks next when the sheet answers.
#include "app/online/lobby/lobbymanager.h"

namespace {

LobbyManager::RatingResultsRunner& RatingResults() {
    static LobbyManager::RatingResultsRunner runner;
    return runner;
}

} // namespace

void LobbyManager::SetRatingResultsRunner(RatingResultsRunner runner) {
    RatingResults() = std::move(runner);
}

void LobbyManager::RunRatingResults(const SocketsMessage& message) {
    if (!RatingResults())
        return;
    const std::int32_t userId = message.aux2;
    const int answer = RatingResults()(message, userId, GetUserName(userId), *playerIds_);
    if (answer == 99)
        QueryPlayerById(userId);
    else if (answer < 0)
        QueryPlayer(playerIds_->GetName(-answer));
}
