#pragma once
// PlayGameSession: a game the user plays on the server, made from its start record. It tells
// whether the game is slow, connects the electronic board when its game kernel offers one,
// recognises a start record of its own game and restarts or resumes with it.
#include "app/online/models/gamesession.h"

#include <cstdint>
#include <memory>

class LobbyManager;

class PlayGameSession : public GameSession {
public:
    explicit PlayGameSession(std::int32_t id) : GameSession(id) { own = true; }
    explicit PlayGameSession(const RZStartGameData& start) : GameSession(start) { own = true; }

    // A new session for the start data (the manager is not owned and may be none).
    static std::unique_ptr<PlayGameSession> Create(LobbyManager* manager,
                                                   const RZStartGameData& start);

    Kind GetKind() const override { return Kind::kPlay; }
    // Not a fast game: fast only with a time control whose increment is 0 or less or whose
    // base is below 3 minutes, and whose expected length (60 × minutes + 40 × increment) is
    // below 600 seconds.
    bool IsSlowGame() const;
    // Whether the game's kernel offers an electronic board.
    bool CanConnectElectronicBoard() const { return electronicBoardOffered; }
    // Connects the kernel's electronic board.
    void ConnectElectronicBoard() { Note("ConnectElectronicBoard"); }

    // Whether the record starts this session's game: the same two players on the same sides.
    bool AcceptsStart(const RZStartGameData& other) const;
    // A new game of the same players: the session takes the record and starts again.
    virtual void Restart(const RZStartGameData& other);
    // The server restarts the running game (after a lost connection) with the record.
    virtual void Resume(const RZStartGameData& other);
    // A manual restart: the start record and the game record that follows it.
    virtual void ResumeManually(const RZStartGameData& other, const GameRecord& game);

    LobbyManager* manager = nullptr;
    bool electronicBoardOffered = false;
};
