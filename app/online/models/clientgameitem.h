#pragma once
// ClientGameItem: one game of the room's game list as the server lists it: the two players'
// names, ids and ratings, the game word (its kind), the flags, the time control, the event,
// the watchers. It reads and writes itself in the server's game form and copies itself into the
// start record a watched session is opened by.
#include "app/game/clock/clockparams.h"
#include "app/online/models/startgamedata.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class DataBuffer;

class ClientGameItem {
public:
    // Game flags.
    static constexpr std::int32_t kClockShown = 0x2;
    static constexpr std::int32_t kPrivate = 0x400;
    // A streamed game; in the lobby's list the highlighted one.
    static constexpr std::int32_t kStreamed = 0x800;
    static constexpr std::int32_t kHighlighted = 0x800;
    // Game word bits.
    static constexpr std::uint16_t kPlayedGame = 0x1;
    static constexpr std::uint16_t kOpenGame = 0x2;
    static constexpr std::uint16_t kTypeBit4 = 0x4;
    static constexpr std::uint16_t kRated = 0x20;
    static constexpr std::uint16_t kShownKind = 0x1000;
    static constexpr std::uint16_t kFeatured = 0x2000;
    // Read limits.
    static constexpr std::int32_t kMaxName = 500;
    static constexpr std::int32_t kMaxSecondName = 50;
    static constexpr std::int32_t kMaxEventText = 100;
    // Item states the lobby sets.
    static constexpr std::int32_t kStateFinished = 17;

    ClientGameItem() = default;
    explicit ClientGameItem(std::int32_t gameId) : gameId(gameId) {}

    // The server's game form: name, game word, second name, game id, session value, result,
    // start time (4 raw bytes); white, black and third id, game flags; event text; the two
    // ratings, round and sub-number, a spare word; a block with the viewer count and the ECO
    // word; the time control.
    void Write(DataBuffer& buffer) const;
    // The same order; false, and the item unchanged, when a text is too long or the payload
    // ends early.
    bool Read(DataBuffer& buffer);

    // The start record of the game: flags from the game flags, the session id, the time control,
    // white and black as first and second player, the third id as the own id, the session
    // value as the second player's value, the two names; flag 0x20 exactly with game word 0x4,
    // flag 0x1 (rated) exactly with game word 0x20.
    void ToStartGameData(RZStartGameData& start) const;

    // blackId for whiteId, whiteId for blackId, 0 otherwise.
    std::int32_t GetOpponentOf(std::int32_t userId) const;
    bool IsPrivate() const { return (gameFlags & kPrivate) != 0; }
    bool IsStreamed() const { return (gameFlags & kStreamed) != 0; }
    // The larger of the two players' ratings.
    std::int32_t GetTopRating() const;

    SString name;
    std::uint16_t gameWord = 0;
    SString secondName;
    std::int32_t gameId = 0;
    std::int32_t sessionValue = 0;
    std::int32_t result = -1;
    std::uint32_t startTime = 0;
    std::int32_t whiteId = 0;
    std::int32_t blackId = 0;
    std::int32_t thirdId = 0;
    ClockParams clock{5, 0, 0};
    std::int32_t gameFlags = 0;
    SString eventText;
    std::uint16_t whiteRating = 0;
    std::uint16_t blackRating = 0;
    std::uint8_t roundNumber = 0;
    std::uint8_t subNumber = 0;
    std::uint16_t spare = 0;
    std::int32_t viewerCount = 0;
    std::uint16_t ecoWord = 0;
    // Kept by the lobby: the game's state and its last status code (-1 none).
    std::int32_t state = 0;
    std::int32_t code = -1;
};

// The games of a room's game list, in the server's order.
using ClientGameItems = std::vector<ClientGameItem>;
