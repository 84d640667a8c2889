#pragma once
// The start data of a server session as the routed user-data messages carry it: the session
// part every record has (RZSessionData), the start of a game (RZStartGameData) with its forms
// for a tournament game (RZStartTournamentGameData) and a simultaneous game
// (RZStartSimulGameData), and the start of a broadcast (RZStartBroadcastData).
#include "app/core/dates/packeddate.h"
#include "app/engines/socketaddress.h"
#include "app/game/clock/clockparams.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/ratingstakes.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class ChallengeItem;
class DataBuffer;
class GameBody;
class RZTournament;

// The fields every session record starts with.
//
// Session part of the payload, little-endian:
//   int32 sessionId, int32 roomId, uint32 flags,
//   clock: int32 minutes, int32 increment, int16 kind, int16 spare, int32 spare,
//   firstPlayerName, secondPlayerName: int32 length + characters (at most kMaxName).
class RZSessionData {
public:
    // Flag bits of flags.
    // The title is catalog text 2225; compared with a challenge's rated flag.
    static constexpr std::uint32_t kRated = 0x1;
    // The game has a time control; compared with a challenge's timed flag.
    static constexpr std::uint32_t kTimed = 0x2;
    // Tested by the game session together with modeFlag.
    static constexpr std::uint32_t kModeTest = 0x4;
    // The title is catalog text 379 alone.
    static constexpr std::uint32_t kPlainTitle = 0x20;
    static constexpr std::uint32_t kTournament = 0x80;
    static constexpr std::uint32_t kSimul = 0x100;
    // The game body is present and on the wire.
    static constexpr std::uint32_t kHasGame = 0x200;
    // The rating stakes are on the wire.
    static constexpr std::uint32_t kHasStakes = 0x2000;
    // An engine takes part for the own player, for the opponent.
    static constexpr std::uint32_t kOwnEngine = 0x4000;
    static constexpr std::uint32_t kOpponentEngine = 0x8000;
    // The own player, the opponent has engine mode 2.
    static constexpr std::uint32_t kOwnEngineModeTwo = 0x10000;
    static constexpr std::uint32_t kOpponentEngineModeTwo = 0x20000;

    // Longest player name a reader takes.
    static constexpr std::int32_t kMaxName = 100;
    // Bytes of the session part's fixed fields (ids, flags, clock) in front of the names.
    static constexpr std::int32_t kFixedBytes = 4 + 4 + 4 + 16;

    // Session 0, no flags, a 5-minute clock, empty names.
    RZSessionData() = default;
    explicit RZSessionData(std::int32_t id) : sessionId(id) {}
    RZSessionData(const RZSessionData&) = default;
    RZSessionData& operator=(const RZSessionData&) = default;
    virtual ~RZSessionData() = default;

    // Both player names equal.
    virtual bool Equals(const RZSessionData& other) const;
    // Does nothing.
    virtual void Hook() {}

    // Appends the session part.
    void WriteSessionPart(DataBuffer& buffer) const { WriteSessionPart(buffer, flags); }
    // Reads the session part; false, with the record unchanged, when it is cut short or a name
    // is longer than kMaxName.
    bool ReadSessionPart(DataBuffer& buffer);

    std::int32_t sessionId = 0;
    std::int32_t roomId = 0;
    std::uint32_t flags = 0;
    ClockParams clock{5, 0, 0};
    SString firstPlayerName;
    SString secondPlayerName;

protected:
    // The session part with the given flag word in place of flags.
    void WriteSessionPart(DataBuffer& buffer, std::uint32_t wireFlags) const;
};

// The start of a game between two players.
//
// Payload: the session part, then
//   int32 sessionId (again; this one is kept), int32 firstPlayerId, int32 secondPlayerId,
//   int32 ownId, uint8 modeFlag, int32 firstPlayerValue, int32 secondPlayerValue,
//   with kHasGame: int32 variant of the start position, the game body's buffer form, one
//     block (empty when written, skipped when read),
//   with kHasStakes: the stakes' form (int16 a, int16 b, three int32, an empty block),
//   from the server only: one block of int16 extensionA, int16 extensionB, int32 extensionC
//     (whatever else it holds is skipped).
// The program writes the record without the server's block. The peer addresses never travel.
struct RZStartGameData : public RZSessionData {
public:
    // Routed sub-types from the server: a game starts (10; a restart, 11, reads alike); a game
    // is restarted by hand (43: the record, then a game record's payload).
    static constexpr std::uint16_t kStartSubType = Wire(RoutedType::StartGame);
    static constexpr std::uint16_t kManualRestartSubType = Wire(RoutedType::ManualRestart);
    // Bytes of the fixed fields behind the session part.
    static constexpr std::int32_t kGameFixedBytes = 4 + 4 + 4 + 4 + 1 + 4 + 4;

    // Everything 0 or empty, no game, a 5-minute clock.
    RZStartGameData();
    // A deep copy: the game body is copied into a body of its own.
    RZStartGameData(const RZStartGameData& other);
    RZStartGameData& operator=(const RZStartGameData& other);
    RZStartGameData(RZStartGameData&& other) noexcept;
    RZStartGameData& operator=(RZStartGameData&& other) noexcept;
    // The record a server message carries (Read); an empty record when it cannot be read.
    explicit RZStartGameData(SocketsMessage& message);
    ~RZStartGameData() override;

    // Rewinds the payload and reads it with the server's block; false, with the record
    // unchanged, when it cannot be read.
    bool Read(SocketsMessage& message);
    // Appends the payload without the server's block (a game only when one is present,
    // stakes only when their first two words are not both 0).
    void WritePayload(DataBuffer& buffer) const;
    // Reads the payload from the buffer's position, the server's block with withExtension.
    // False, with the record unchanged, when a field is cut short, a name too long, the game
    // damaged or a block longer than the payload; the buffer then stands somewhere inside the
    // record. A start without kHasGame keeps no game; with it the game read replaces the
    // record's earlier one.
    bool ReadPayload(DataBuffer& buffer, bool withExtension);

    // The other player's id: secondPlayerId when firstPlayerId is ownId, else firstPlayerId.
    std::int32_t GetOpponentId() const;
    // True for ownId with kOwnEngine, or for the opponent with kOpponentEngine.
    bool EngineTakesPartFor(std::int32_t userId) const;
    // The same test with kOwnEngineModeTwo and kOpponentEngineModeTwo.
    bool EngineModeTwoFor(std::int32_t userId) const;
    // Sets kHasGame and copies the game into the record's own body.
    void SetGame(const GameBody& body);
    // Copies the record's game out; false (target untouched) without kHasGame or a body.
    bool CopyGameTo(GameBody& target) const;
    // The game held, none without one.
    const GameBody* GetGame() const { return game.get(); }
    // True when the challenge is this game's: its challenger the second player and its target
    // the first; or its challenger the first and its target the second player with the same
    // time control and the same flags kRated and kTimed.
    bool MatchesChallenge(const ChallengeItem& challenge) const;
    // Fills the tournament record of the game's header: the title, the given place, today.
    void FillTournamentHeader(RZTournament& tournament, const SString& place) const;
    // The title of the game: catalog text 379 with kPlainTitle, else 2225 with kRated, else
    // "Simul Game" with kSimul, else 862; then ", " and the clock with kTimed, else ", " and
    // catalog text 1898.
    SString GetTitle() const;

    std::int32_t firstPlayerId = 0;
    std::int32_t secondPlayerId = 0;
    // The direct peer link's addresses of the two players; copied with the record, never sent.
    SocketAddress firstPeerAddress;
    SocketAddress secondPeerAddress;
    // In a simultaneous game's start it selects the sub-type; the game session tests it to
    // decide whether an engine takes part.
    std::uint8_t modeFlag = 0;
    std::int32_t firstPlayerValue = 0;
    std::int32_t secondPlayerValue = 0;
    RatingStakes stakes;
    // Read from the server's block only.
    std::int16_t extensionA = 0;
    std::int16_t extensionB = 0;
    std::int32_t extensionC = 0;
    // The local user, against whom the queries decide which player is "own".
    std::int32_t ownId = 0;

protected:
    // The payload without the server's block, the given flags added to the flag word.
    void WriteStartPayload(DataBuffer& buffer, std::uint32_t addedFlags) const;

private:
    // ReadPayload into a record that holds no game.
    bool ReadFields(DataBuffer& buffer, bool withExtension);
    bool ReadGame(DataBuffer& buffer);
    bool ReadExtension(DataBuffer& buffer);

    // The game with its start position and moves; present only with kHasGame.
    std::unique_ptr<GameBody> game;
};

// The start of a tournament game the client asks the server for (routed sub-type 22).
class RZStartTournamentGameData : public RZStartGameData {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::TournamentGameStart);

    // Flag kTournament, today's date.
    RZStartTournamentGameData();
    RZStartTournamentGameData(const RZStartTournamentGameData&) = default;
    RZStartTournamentGameData& operator=(const RZStartTournamentGameData&) = default;

    // The routed message (user id 1, value 0): the start-game payload with kTournament set,
    // then eventTitle (string), round, board, spareShort (int16 each), date (uint32).
    SocketsMessage ToMessage() const;

    SString eventTitle;
    std::int16_t round = 0;
    std::int16_t board = 0;
    std::int16_t spareShort = 0;
    PackedDate date;
};

// The start of a simultaneous game the client asks the server for (routed sub-type 31, or 32
// with modeFlag).
class RZStartSimulGameData : public RZStartGameData {
public:
    static constexpr std::uint16_t kSubType = Wire(RoutedType::SimulGameStart);
    static constexpr std::uint16_t kModeSubType = Wire(RoutedType::SimulModeGameStart);

    // Flag kSimul, today's date.
    RZStartSimulGameData();
    RZStartSimulGameData(const RZStartSimulGameData&) = default;
    RZStartSimulGameData& operator=(const RZStartSimulGameData&) = default;

    // The routed message (user id 1, value 0), sub-type 32 exactly when modeFlag is set: the
    // start-game payload with kSimul set, then eventTitle (string) and date (uint32).
    SocketsMessage ToMessage() const;

    SString eventTitle;
    PackedDate date;
};

// The start of a broadcast: the client starts one with routed sub-type 150, the server
// announces one with 151.
//
// Payload: the session part, then int32 broadcasterId, uint8 broadcastKind,
//   int32 broadcastValueA, int32 broadcastValueB, broadcastText (string, at most kMaxText),
//   int32 broadcastValueC.
class RZStartBroadcastData : public RZSessionData {
public:
    static constexpr std::uint16_t kStartSubType = Wire(RoutedType::BroadcastStartRequest);
    static constexpr std::uint16_t kAnnounceSubType = Wire(RoutedType::BroadcastStart);
    // Longest broadcast text a reader takes.
    static constexpr std::int32_t kMaxText = 80;
    // Bytes of the fixed fields behind the session part, the text's length word included.
    static constexpr std::int32_t kBroadcastFixedBytes = 4 + 1 + 4 + 4 + 4;

    // Everything 0 or empty.
    RZStartBroadcastData() = default;
    RZStartBroadcastData(const RZStartBroadcastData&) = default;
    RZStartBroadcastData& operator=(const RZStartBroadcastData&) = default;
    // The record of a type-1000 message (Read); empty for any other message.
    explicit RZStartBroadcastData(SocketsMessage& message);

    // Both names, broadcastValueA, broadcastValueB and broadcastText equal, and the other is a
    // broadcast start record.
    bool Equals(const RZSessionData& other) const override;

    // Rewinds and reads the payload of a type-1000 message; false, with the record unchanged,
    // for another type, a field cut short or a text too long.
    bool Read(SocketsMessage& message);
    // Appends the payload.
    void WritePayload(DataBuffer& buffer) const;
    // Reads the payload from the buffer's position; false, with the record unchanged, when it
    // cannot be read.
    bool ReadPayload(DataBuffer& buffer);
    // The routed message of the sub-type (user id broadcasterId, value 0).
    SocketsMessage ToMessage(std::uint16_t subType) const;

    std::int32_t broadcasterId = 0;
    std::uint8_t broadcastKind = 0;
    std::int32_t broadcastValueA = 0;
    std::int32_t broadcastValueB = 0;
    SString broadcastText;
    std::int32_t broadcastValueC = 0;
};
