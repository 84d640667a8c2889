#pragma once
// SessionList: the client's open game sessions, owned, in the order they were opened, with the
// look-ups the lobby makes (by id, the play session of a start record or of a challenge, the
// watch session of a game, of a broadcast or of a player).
#include "app/online/models/gamesession.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChallengeItem;
class PlayGameSession;
class RZStartBroadcastData;
class SessionHost;
class WatchSession;

class SessionList {
public:
    using Sessions = std::vector<std::unique_ptr<GameSession>>;

    // The host every added session without one gets (not owned; may be none).
    void SetHost(SessionHost* host) { host_ = host; }
    // Appends the session, giving it the list's host when it has none; answers it.
    GameSession* Add(std::unique_ptr<GameSession> session);
    // Takes the session out of the list without deleting it; none when it is not listed.
    std::unique_ptr<GameSession> Detach(const GameSession* session);

    // The first session of the id, or null.
    GameSession* FindById(std::int32_t sessionId) const;
    // The first play session that takes the start record as its own game, or null.
    PlayGameSession* FindPlaySession(const RZStartGameData& start) const;
    // The first watch session of the game, or null.
    WatchSession* FindWatchSessionByGame(std::int32_t gameId) const;
    // The first watch session that shows the user as one of its players, or null.
    WatchSession* FindWatchSessionByUser(std::int32_t userId) const;
    // The first watch session with start data, not finished, whose start data matches the
    // broadcast start record (both player names), or null.
    WatchSession* FindWatchSessionForBroadcast(const RZStartBroadcastData& broadcast) const;
    // Whether a play session's game is the challenge's (RZStartGameData::MatchesChallenge).
    bool HasPlaySessionForChallenge(const ChallengeItem& challenge) const;
    // How many sessions of the kind are listed.
    std::int32_t Count(GameSession::Kind kind) const;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(sessions_.size()); }
    const Sessions& GetSessions() const { return sessions_; }

private:
    Sessions sessions_;
    SessionHost* host_ = nullptr;
};
