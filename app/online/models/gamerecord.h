#pragma once
// A whole game with three numbers, as routed sub-types 17, 25, 41 and 42 carry it (and 43
// behind a start-game record).
#include "app/online/connection/socketsmessage.h"

#include <cstdint>
#include <memory>

class GameWithCursor;

// Payload, little-endian: int32 value1, int32 value2, int32 value3, then the game with its
// cursor in their buffer form.
class GameRecord {
public:
    // The sub-type the record goes out as, and the operator's copy of a game; FromMessage also
    // reads a finished game's payload.
    static constexpr std::uint16_t kSubType = Wire(RoutedType::SessionGame);
    static constexpr std::uint16_t kSubTypeC = Wire(RoutedType::SessionGameSaved);
    // Bytes of the three numbers in front of the game.
    static constexpr std::int32_t kFixedBytes = 3 * 4;

    // No game, value2 1.
    GameRecord();
    // Borrows the game (not owned): value1 the value, value2 1, value3 0.
    GameRecord(GameWithCursor* borrowed, std::int32_t value);
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;
    GameRecord(GameRecord&&) noexcept;
    GameRecord& operator=(GameRecord&&) noexcept;
    ~GameRecord();

    // For sub-types 17, 25 and 41 rewinds the payload and reads it; for any other sub-type the
    // record owns a new empty game. False, with the record unchanged, when the payload cannot
    // be read.
    bool FromMessage(SocketsMessage& message);
    // Reads the payload from the buffer's position into a game of the record's own, which
    // replaces the one it held; false, with the record unchanged, when it is cut short or the
    // game damaged.
    bool ReadPayload(DataBuffer& buffer);
    // Appends the payload; without a game nothing is written.
    void WritePayload(DataBuffer& buffer) const;
    // The routed message of sub-type 17 (user id 1, value 0) with the payload into out.
    void ToMessage(SocketsMessage& out) const;
    // Whether the record deletes its game with itself.
    bool OwnsGame() const { return ownedGame != nullptr; }

    // The game, owned or borrowed; may be none.
    GameWithCursor* game = nullptr;
    std::int32_t value1 = 0;
    std::int32_t value2 = 1;
    std::int32_t value3 = 0;

private:
    void TakeGame(std::unique_ptr<GameWithCursor> owned);

    std::unique_ptr<GameWithCursor> ownedGame;
};
