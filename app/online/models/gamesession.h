#pragma once
// GameSession: one game of the playing server that the user plays, watches or solves as a
// tactics exercise, known by the server's session id and the start record it was opened by.
// The session kinds derive from it; until their windows come they write every call they receive
// into `calls`, so that the lobby and the tests can see what was asked of them.
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/startgamedata.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>
#include <vector>

class GameRecord;
class GameSession;
struct RZGameStatusChange;

// The former name of the session base.
using LobbySession = GameSession;

class GameSession {
public:
    enum class Kind { kPlay, kTactics, kWatch, kOther };

    // A session of the id without start data.
    explicit GameSession(std::int32_t id) : id(id) { start.sessionId = id; }
    // A session opened by the start record; its id is the record's.
    explicit GameSession(const RZStartGameData& start) : id(start.sessionId), start(start) {}
    // A session known by its title only (a broadcast shown on several boards).
    explicit GameSession(const SString& title) : id(0), title_(title) {}
    virtual ~GameSession() = default;
    GameSession(const GameSession&) = default;
    GameSession& operator=(const GameSession&) = default;

    virtual Kind GetKind() const { return Kind::kOther; }
    std::int32_t GetId() const { return id; }
    const RZStartGameData& GetStart() const { return start; }
    // The given title, or the two players' names.
    SString GetTitle() const;

    // Whether the session is the user's own (he plays it, or he opened it as his own).
    bool IsOwn() const { return own; }
    // Whether the start data marks the game private (flag 0x400).
    bool IsPrivate() const { return (start.flags & kPrivateFlag) != 0; }

    // A game status record of the server.
    virtual void OnGameStatus(const RZGameStatusChange& change);
    // The result of writing a message of this session: 0 and 10035 are success.
    virtual void OnWriteResult(int result);
    // After a return to a room.
    virtual void Refresh();
    // Its game is gone on the server: the session closes its window.
    virtual void OnGameGone();
    // Whether the session agrees to be closed (its window may be left).
    virtual bool AgreesToClose() const { return true; }
    // Brings its window to the front.
    virtual void BringForward();
    // A user who watches the session.
    virtual void AddObserver(std::int32_t userId);
    // A session game action of the server; the session keeps those of its own id.
    virtual void TakeGameAction(const SessionGameActionData& action);
    // A media record (a recorded comment of the game): the window comes forward and plays it.
    virtual void PlayMedia(const std::vector<std::uint8_t>& media);
    // A game of the server (routed 17); the session takes the one of its own game.
    virtual void TakeGame(const GameRecord& game);

    // Start data flags the lobby reads.
    static constexpr std::uint32_t kPrivateFlag = 0x400;
    static constexpr std::uint32_t kStreamedFlag = 0x800;

    std::int32_t id;
    RZStartGameData start;
    bool own = false;
    // The write results the session was told about.
    std::vector<int> writeResults;
    // The session game actions of its own id it kept.
    std::vector<SessionGameActionData> actions;
    // The operations the session was asked to run, one text per call.
    std::vector<std::string> calls;

protected:
    void Note(const std::string& call) { calls.push_back(call); }

private:
    SString title_;
};
