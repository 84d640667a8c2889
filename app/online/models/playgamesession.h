#pragma once
// The game sessions the lobby keeps open, and the least form of a game the user plays on the
// server: made from its start data, it tells whether the game is slow and connects the
// electronic board when its game kernel offers one, and records what it was asked.
#include "app/online/models/startgamedata.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LobbyManager;

// An open game session as the session assistant knows it.
class LobbySession {
public:
    enum class Kind { kPlay, kTactics, kWatch };
    explicit LobbySession(std::int32_t id) : id(id) {}
    virtual ~LobbySession() = default;
    std::int32_t id;
    // The write results the session was told about.
    std::vector<int> writeResults;
};

// A game the user plays on the server.
class PlayGameSession : public LobbySession {
public:
    using LobbySession::LobbySession;

    // A new session for the start data (the manager is not owned and may be none).
    static std::unique_ptr<PlayGameSession> Create(LobbyManager* manager,
                                                   const RZStartGameData& start);

    // Not a fast game: fast only with a time control whose increment is 0 or less or whose
    // base is below 3 minutes, and whose expected length (60 × minutes + 40 × increment) is
    // below 600 seconds.
    bool IsSlowGame() const;
    // Whether the game's kernel offers an electronic board.
    bool CanConnectElectronicBoard() const { return electronicBoardOffered; }
    // Connects the kernel's electronic board.
    void ConnectElectronicBoard() { calls.push_back("ConnectElectronicBoard"); }

    LobbyManager* manager = nullptr;
    RZStartGameData start;
    bool electronicBoardOffered = false;
    // The operations the session was asked to run.
    std::vector<std::string> calls;
};
