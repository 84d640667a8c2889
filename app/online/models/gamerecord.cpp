/*
 * Carries a game and its three numbers into and out of a message. The game pointer is what readers
 * of the record use; it refers to a borrowed game or to the one held in ownedGame, and TakeGame
 * sets the two together.
 */
#include "app/online/models/gamerecord.h"

#include "app/chess/gamesnapshot.h"

#include <utility>

GameRecord::GameRecord() = default;

GameRecord::GameRecord(GameWithCursor* borrowed, std::int32_t value)
    : game(borrowed), value1(value) {}

// The source's pointer is cleared too, so it cannot go on naming a game that now belongs to this
// record.
GameRecord::GameRecord(GameRecord&& other) noexcept
    : game(std::exchange(other.game, nullptr)), value1(other.value1), value2(other.value2),
      value3(other.value3), ownedGame(std::move(other.ownedGame)) {}

GameRecord& GameRecord::operator=(GameRecord&& other) noexcept {
    if (this != &other) {
        ownedGame = std::move(other.ownedGame);
        game = std::exchange(other.game, nullptr);
        value1 = other.value1;
        value2 = other.value2;
        value3 = other.value3;
    }
    return *this;
}

GameRecord::~GameRecord() = default;

// Deletes a game owned before, while a borrowed one is merely forgotten.
void GameRecord::TakeGame(std::unique_ptr<GameWithCursor> owned) {
    ownedGame = std::move(owned);
    game = ownedGame.get();
}

bool GameRecord::FromMessage(SocketsMessage& message) {
    switch (message.Routed()) {
    case RoutedType::SessionGame:
    case RoutedType::FinishedGame:
    case RoutedType::SessionGameSaved:
        return ReadPayload(message.GetReadStream());
    default:
        TakeGame(std::make_unique<GameWithCursor>());
        return true;
    }
}

bool GameRecord::ReadPayload(DataBuffer& buffer) {
    if (buffer.Available() < kFixedBytes)
        return false;
    const std::int32_t first = buffer.ReadInt();
    const std::int32_t second = buffer.ReadInt();
    const std::int32_t third = buffer.ReadInt();
    auto read = std::make_unique<GameWithCursor>();
    // The numbers wait in locals until the game has been read, so a damaged game changes nothing
    // in the record.
    if (read->Read(buffer) != 1)
        return false;
    value1 = first;
    value2 = second;
    value3 = third;
    TakeGame(std::move(read));
    return true;
}

void GameRecord::WritePayload(DataBuffer& buffer) const {
    if (game == nullptr)
        return;
    for (std::int32_t value : {value1, value2, value3})
        buffer.WriteInt(value);
    game->Write(buffer);
}

void GameRecord::ToMessage(SocketsMessage& out) const {
    UserDataMessage message(kSubType);
    WritePayload(message.GetStream());
    out = message;
}
