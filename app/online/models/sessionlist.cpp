/*
 * Owns the open sessions through unique pointers and searches them from the front, so the session
 * added earliest wins when several match. The look-ups hand out plain pointers, which stay good
 * while the session lives, even when the vector grows. The typed look-ups use dynamic_cast to pass
 * over sessions of other classes.
 */
#include "app/online/models/sessionlist.h"

#include "app/chess/rzgame.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/startgamedata.h"
#include "app/online/models/watchsession.h"

#include <algorithm>

// Null is refused, which lets the look-ups dereference entries without a check.
GameSession* SessionList::Add(std::unique_ptr<GameSession> session) {
    if (!session)
        return nullptr;
    // SetHost does not reach sessions already listed, so the host has to be set before sessions
    // that rely on it are added.
    if (host_ && !session->GetHost())
        session->SetHost(host_);
    // After the move the parameter is empty, so the answer is taken from the list.
    sessions_.push_back(std::move(session));
    return sessions_.back().get();
}

// The pointer is only compared, not dereferenced; null or an unlisted one yields none.
std::unique_ptr<GameSession> SessionList::Detach(const GameSession* session) {
    const auto found =
        std::find_if(sessions_.begin(), sessions_.end(),
                     [session](const auto& entry) { return entry.get() == session; });
    if (found == sessions_.end())
        return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the session.
    std::unique_ptr<GameSession> detached = std::move(*found);
    sessions_.erase(found);
    return detached;
}

GameSession* SessionList::FindById(std::int32_t sessionId) const {
    for (const auto& session : sessions_)
        if (session->GetId() == sessionId)
            return session.get();
    return nullptr;
}

PlayGameSession* SessionList::FindPlaySession(const RZStartGameData& start) const {
    for (const auto& session : sessions_)
        if (auto* play = dynamic_cast<PlayGameSession*>(session.get());
            play && play->AcceptsStart(start))
            return play;
    return nullptr;
}

WatchSession* SessionList::FindWatchSessionByGame(std::int32_t gameId) const {
    for (const auto& session : sessions_)
        if (auto* watch = dynamic_cast<WatchSession*>(session.get());
            watch && watch->GetGameId() == gameId)
            return watch;
    return nullptr;
}

WatchSession* SessionList::FindWatchSessionByUser(std::int32_t userId) const {
    for (const auto& session : sessions_)
        if (auto* watch = dynamic_cast<WatchSession*>(session.get());
            watch && watch->HasPlayer(userId))
            return watch;
    return nullptr;
}

WatchSession*
SessionList::FindWatchSessionForBroadcast(const RZStartBroadcastData& broadcast) const {
    // Start data is touched only where the session has some. Finished sessions are passed over, so
    // a new broadcast is not matched to an ended one.
    for (const auto& session : sessions_)
        if (auto* watch = dynamic_cast<WatchSession*>(session.get());
            watch && watch->HasStartData() && !watch->IsFinished() &&
            watch->GetStart().Equals(broadcast))
            return watch;
    return nullptr;
}

bool SessionList::HasPlaySessionForChallenge(const ChallengeItem& challenge) const {
    return std::any_of(sessions_.begin(), sessions_.end(), [&challenge](const auto& session) {
        const auto* play = dynamic_cast<const PlayGameSession*>(session.get());
        return play && play->HasStartData() && play->GetStart().MatchesChallenge(challenge);
    });
}

std::int32_t SessionList::Count(GameSession::Kind kind) const {
    return static_cast<std::int32_t>(
        std::count_if(sessions_.begin(), sessions_.end(),
                      [kind](const auto& session) { return session->GetKind() == kind; }));
}
