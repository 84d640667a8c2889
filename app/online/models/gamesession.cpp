#include "app/online/models/gamesession.h"

#include "app/online/models/gamerecord.h"
#include "app/online/models/rzgamestatuschange.h"

SString GameSession::GetTitle() const {
    if (title_.Len() > 0)
        return title_;
    return start.firstPlayerName + SString(" - ") + start.secondPlayerName;
}

void GameSession::OnGameStatus(const RZGameStatusChange& change) {
    Note("OnGameStatus " + std::to_string(change.code));
}

void GameSession::OnWriteResult(int result) {
    writeResults.push_back(result);
}

void GameSession::Refresh() {
    Note("Refresh");
}

void GameSession::OnGameGone() {
    Note("OnGameGone");
}

void GameSession::BringForward() {
    Note("BringForward");
}

void GameSession::AddObserver(std::int32_t userId) {
    Note("AddObserver " + std::to_string(userId));
}

void GameSession::TakeGameAction(const SessionGameActionData& action) {
    if (action.sessionId == id)
        actions.push_back(action);
}

void GameSession::PlayMedia(const std::vector<std::uint8_t>& media) {
    Note("PlayMedia " + std::to_string(media.size()));
}

void GameSession::TakeGame(const GameRecord& game) {
    Note("TakeGame " + std::to_string(game.value1) + " " + std::to_string(game.value3));
}
