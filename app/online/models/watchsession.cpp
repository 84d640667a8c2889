#include "app/online/models/watchsession.h"

bool WatchSession::HasPlayer(std::int32_t userId) const {
    return userId != 0 && gonePlayers.count(userId) == 0 &&
           (userId == start.firstPlayerId || userId == start.secondPlayerId);
}

void WatchSession::MarkPlayerGone(std::int32_t userId) {
    gonePlayers.insert(userId);
    Note("MarkPlayerGone " + std::to_string(userId));
}

void WatchSession::SwitchToGame(const RZStartGameData& next) {
    start = next;
    id = next.sessionId;
    finished = false;
    gonePlayers.clear();
    Note("SwitchToGame " + std::to_string(next.sessionId));
}

void WatchSession::OnGameGone() {
    finished = true;
    GameSession::OnGameGone();
}

void WatchSession::Open() {
    RequestObservers();
    RequestGame();
}
