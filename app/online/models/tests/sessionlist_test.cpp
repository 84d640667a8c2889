// The session list's look-ups of a broadcast's watch session and of a challenge's play session.
#include "app/chess/rzgame.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionlist.h"
#include "app/online/models/startgamedata.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/models/watchsession.h"

#include <gtest/gtest.h>

namespace {

// The ids follow the session number, so session 1 has players 101 and 201 and session 2 has 102
// and 202. The names are passed in apart from that, so several sessions can share a pair of names.
RZStartGameData Game(std::int32_t session, const char* first, const char* second) {
    RZStartGameData start;
    start.sessionId = session;
    start.firstPlayerName = first;
    start.secondPlayerName = second;
    start.firstPlayerId = 100 + session;
    start.secondPlayerId = 200 + session;
    return start;
}

TEST(SessionListLookups, ABroadcastFindsTheUnfinishedWatchSessionOfItsPlayers) {
    SessionList list;
    list.Add(PlayGameSession::Create(nullptr, Game(1, "Anna", "Bert")));
    // The list takes over the unique_ptr, so the pointer that Add returns is the way to reach the
    // session afterwards. The downcast holds because the object is created as a WatchSession in
    // the same statement.
    auto* ended = static_cast<WatchSession*>(
        list.Add(std::make_unique<WatchSession>(Game(2, "Anna", "Bert"), false)));
    ended->finished = true;
    list.Add(std::make_unique<WatchSession>(7));
    auto* live = static_cast<WatchSession*>(
        list.Add(std::make_unique<WatchSession>(Game(3, "Anna", "Bert"), false)));

    RZStartBroadcastData broadcast;
    broadcast.firstPlayerName = "Anna";
    broadcast.secondPlayerName = "Bert";
    EXPECT_EQ(list.FindWatchSessionForBroadcast(broadcast), live)
        << "the play session, the finished one and the one without start data are skipped";
    broadcast.secondPlayerName = "Carl";
    EXPECT_EQ(list.FindWatchSessionForBroadcast(broadcast), nullptr);
}

TEST(SessionListLookups, AChallengeFindsOnlyAPlaySessionOfItsGame) {
    SessionList list;
    const RZStartGameData game = Game(1, "Anna", "Bert");
    list.Add(std::make_unique<WatchSession>(Game(2, "Anna", "Bert"), false));
    list.Add(std::make_unique<TacticGameSession>(30));
    ChallengeItem answer;
    // The challenge runs from the second player, 201, to the first, 101, so the match has to hold
    // with the challenger on the second side.
    answer.challengerId = game.secondPlayerId;
    answer.targetId = game.firstPlayerId;
    EXPECT_FALSE(list.HasPlaySessionForChallenge(answer)) << "no play session yet";
    list.Add(PlayGameSession::Create(nullptr, game));
    EXPECT_TRUE(list.HasPlaySessionForChallenge(answer));
    ChallengeItem other;
    // The target still fits, but 999 is neither player of the game: one matching id is not enough.
    other.challengerId = 999;
    other.targetId = game.firstPlayerId;
    EXPECT_FALSE(list.HasPlaySessionForChallenge(other));
}

} // namespace
