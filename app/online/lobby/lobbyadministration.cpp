// The lobby manager's side of the server's lists: the runners the rating dialogs install, and
// the rating results, top ratings and ranking lists they show.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/namedvalueentry.h"
#include "app/online/records/toplistentry.h"

namespace {

LobbyManager::RatingResultsRunner& RatingResults() {
    static LobbyManager::RatingResultsRunner runner;
    return runner;
}

LobbyManager::TopRatingsRunner& InstalledTopRatingsRunner() {
    static LobbyManager::TopRatingsRunner runner;
    return runner;
}

LobbyManager::TextListRunner& InstalledTextListRunner() {
    static LobbyManager::TextListRunner runner;
    return runner;
}

} // namespace

void LobbyManager::SetTopRatingsRunner(TopRatingsRunner runner) {
    InstalledTopRatingsRunner() = std::move(runner);
}

void LobbyManager::SetTextListRunner(TextListRunner runner) {
    InstalledTextListRunner() = std::move(runner);
}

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

void LobbyManager::RunTopRatings(const TopList& list) {
    if (InstalledTopRatingsRunner())
        InstalledTopRatingsRunner()(*this, list);
}

void LobbyManager::RunTextList(const SString& title, const SString& heading,
                               const std::vector<NamedValueEntry>& entries) {
    if (InstalledTextListRunner())
        InstalledTextListRunner()(*this, title, heading, entries);
}
