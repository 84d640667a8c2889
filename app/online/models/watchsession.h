#pragma once
// WatchSession: a game of the server the user watches, on a board of its own or on a board of
// the many-boards window. It knows the watched game, its players and whether the game ended,
// and can switch to another game of the same player.
#include "app/online/models/gamesession.h"

#include <cstdint>
#include <set>

class WatchSession : public GameSession {
public:
    // A session of the game id.
    explicit WatchSession(std::int32_t id) : GameSession(id) {}
    // A session of the start record, on the many-boards window when multiBoard is set.
    WatchSession(const RZStartGameData& start, bool multiBoard)
        : GameSession(start), multiBoard(multiBoard) {}

    Kind GetKind() const override { return Kind::kWatch; }
    // The watched game's id.
    std::int32_t GetGameId() const { return id; }
    bool IsFinished() const { return finished; }
    // Whether the user is one of the watched game's players (and not marked as gone).
    bool HasPlayer(std::int32_t userId) const;
    // Marks the player as gone in the session's player list.
    void MarkPlayerGone(std::int32_t userId);
    // The followed player's new game: the session shows it instead.
    virtual void SwitchToGame(const RZStartGameData& next);
    void OnGameGone() override;
    // Asks the server for the session's observers (502) and its whole game (503).
    void Open() override;

    bool multiBoard = false;
    bool finished = false;
    std::set<std::int32_t> gonePlayers;
};
