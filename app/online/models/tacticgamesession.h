#pragma once
// TacticGameSession: a tactics exercise of the server that the user solves, opened by a tactics
// record; it takes the server's game and result and answers its requests.
#include "app/online/models/gamesession.h"

#include <cstdint>
#include <vector>

class DataBuffer;
class SocketsMessage;

// The tactics record of routed 800 and 806: the session id and two more values, then the
// exercise's bytes.
struct TacticsRecord {
    static constexpr std::int32_t kMaxBytes = 65536;

    std::int32_t sessionId = 0;
    std::int32_t firstValue = 0;
    std::int32_t secondValue = 0;
    std::vector<std::uint8_t> bytes;

    // Three i32, then the rest of the payload (at most kMaxBytes) as the exercise.
    bool Read(DataBuffer& buffer);
    // The three values (the tactics request the session sends).
    void Write(DataBuffer& buffer) const;
};

class TacticGameSession : public GameSession {
public:
    explicit TacticGameSession(std::int32_t id) : GameSession(id) { own = true; }
    explicit TacticGameSession(const TacticsRecord& record)
        : GameSession(record.sessionId), record(record) {
        own = true;
    }
    Kind GetKind() const override { return Kind::kTactics; }
    // A new exercise while the session runs (routed 806).
    virtual void TakeTactics(const TacticsRecord& next);
    // A request of the lobby for the running exercise.
    virtual void TakeRequest(const SocketsMessage& request);

    TacticsRecord record;
};
