#pragma once
// Search requests. A search controller fills its request step by step (position, moves,
// clock, level, lines) and hands it to the engine. ThinkData is the interface; ThinkData32
// keeps the request as the flat 2192-byte search record that engines run by the runner
// library and the mate-search plug-in read.
#include <array>
#include <cstddef>
#include <cstdint>

class ChessPosition;
class GameCursor;
class Move;

namespace ChessEngine64 {

class EngineWrapper;

class ThinkData {
public:
    // The longest move history a request carries.
    static constexpr std::int32_t kMaxPlies = 510;

    virtual ~ThinkData() = default;
    // Forgets the position and the move history; ply -1.
    virtual void Reset() = 0;
    // Analysis with lines (0: 1) and a depth (0: none, searched without end).
    virtual void SetLinesAndDepth(std::int32_t lines, std::int32_t depth) = 0;
    // The time-control fields from the wrapper's clock at the request's ply.
    virtual void SetTimesFromClock() = 0;
    // The level of a short search that guesses the opponent's reply.
    virtual void SetFixedLevel() = 0;
    // The level of the wrapper's search settings.
    virtual void SetLevel() = 0;
    // The number of lines from the wrapper.
    virtual void SetLinesFromWrapper() = 0;
    // Adds one played move to the history; false for a null move the engine cannot take,
    // after a history that cannot be continued, and when kMaxPlies moves are held.
    virtual bool AppendMove(const Move& move) = 0;
    // The game's start position and the moves up to the cursor; a null move the engine cannot
    // take gives the cursor's position without history instead.
    virtual bool SetPosition(GameCursor& cursor) = 0;
    // A bare position without history.
    virtual bool SetPositionFromBoard(const ChessPosition& position) = 0;
    std::int32_t MaxPlies() const { return kMaxPlies; }
    virtual std::int32_t GetPly() const = 0;
    virtual void SetPly(std::int32_t ply) = 0;
    // False while a rating-limited level must weaken the engine.
    virtual bool IsLevelReached() const = 0;
    // Marks the request as a pondering search.
    virtual void SetPonder() = 0;
    // Marks the request as a game search, or as analysis without clock or in infinite level.
    virtual void SetPlayMode() = 0;
    virtual bool IsMultiLine() const = 0;

protected:
    // True unless the wrapper's rated-Elo level must still weaken the engine: a target below
    // the depth ceiling (or, with SkipDepthLimit, not above the second fixed rating).
    static bool LevelReachedFor(const EngineWrapper& wrapper);
    // Sets the castling mark (0x10) of Chess960 kings and rooks that may still castle in a
    // copy of the position's 64 board bytes.
    static void MarkCastlingPieces(const ChessPosition& position, std::uint8_t* board);
    // Whether a move with those squares and special bits is a null move the wrapper's engine
    // cannot take (a Chess960 castling with king and rook on one square is none).
    static bool IsRefusedNullMove(const EngineWrapper& wrapper, std::int32_t variant,
                                  std::uint8_t from, std::uint8_t to, std::uint8_t special);
};

// The search record, 2192 bytes little-endian (fields not named are 0):
//   0 u32 size 2192; 4 u32 busy word; 8 u32 engine id; 12 reserved (12 bytes);
//   24 board, 64 bytes (square = file * 8 + rank; 1 king .. 6 pawn, +8 black; in Chess960
//      bit 0x10 marks a king or rook that may still castle);
//   88 u8 standard start; 89 u8 side to move; 90 u8 en-passant file + 1; 91 u8 rights;
//   92 history, 512 entries of from, to, flag byte, promotion (only with flag 0x40);
//   2140 i16 history count; 2142 i16 lines; 2144 i16 variant; 2146 i16 search kind;
//   2148 i32 own time (s); 2152 i32 own increment (s); 2156 i32 own used time (s);
//   2160 i16 moves to go (0x7FFF rest of game); 2162 i16 move number; 2164 i16 depth;
//   2166 i16 mode (1 game, 2 ponder, 3 analysis); 2168 i32 opponent's time (s);
//   2172 i32 opponent's used time (s); 2176 i32 reserved; 2180 i32 next period's time (s);
//   2184 i16 next period's moves; 2186 i16 reserved; 2188 i32 next period's increment (s).
class ThinkData32 : public ThinkData {
public:
    static constexpr std::size_t kRecordSize = 2192;
    // Offsets of the record's fields.
    enum Offset : std::size_t {
        kSize = 0,
        kBoard = 24,
        kStandardStart = 88,
        kSide = 89,
        kEnPassant = 90,
        kRights = 91,
        kHistory = 92,
        kHistoryCount = 2140,
        kLines = 2142,
        kVariant = 2144,
        kSearchKind = 2146,
        kOwnTime = 2148,
        kOwnIncrement = 2152,
        kOwnUsed = 2156,
        kMovesToGo = 2160,
        kMoveNumber = 2162,
        kDepth = 2164,
        kMode = 2166,
        kOpponentTime = 2168,
        kOpponentUsed = 2172,
        kReserved2176 = 2176,
        kNextTime = 2180,
        kNextMoves = 2184,
        kReserved2186 = 2186,
        kNextIncrement = 2188,
    };
    // Search kinds.
    static constexpr std::int16_t kByTime = 1;
    static constexpr std::int16_t kFixedDepth = 2;
    static constexpr std::int16_t kUnlimited = 4;
    // Modes.
    static constexpr std::int16_t kModeGame = 1;
    static constexpr std::int16_t kModePonder = 2;
    static constexpr std::int16_t kModeAnalysis = 3;
    // Moves to go of a period that lasts for the rest of the game.
    static constexpr std::int16_t kRestOfGame = 0x7FFF;

    // A zero record with its size word; the wrapper is borrowed.
    explicit ThinkData32(const EngineWrapper& wrapper);

    void Reset() override;
    void SetLinesAndDepth(std::int32_t lines, std::int32_t depth) override;
    void SetTimesFromClock() override;
    void SetFixedLevel() override;
    void SetLevel() override;
    void SetLinesFromWrapper() override;
    bool AppendMove(const Move& move) override;
    bool SetPosition(GameCursor& cursor) override;
    bool SetPositionFromBoard(const ChessPosition& position) override;
    std::int32_t GetPly() const override { return ply; }
    void SetPly(std::int32_t value) override { ply = value; }
    bool IsLevelReached() const override;
    void SetPonder() override { Put16(kMode, kModePonder); }
    void SetPlayMode() override;
    bool IsMultiLine() const override { return Get16(kLines) > 1; }

    // Lines, depth and search kind, as the levels set them.
    void SetSearchLimits(std::int32_t lines, std::int32_t depth, std::int16_t kind);
    // The record's bytes.
    const std::array<std::uint8_t, kRecordSize>& Record() const { return record; }
    std::int16_t Get16(std::size_t offset) const;
    std::int32_t Get32(std::size_t offset) const;

private:
    void Put16(std::size_t offset, std::int32_t value);
    void Put32(std::size_t offset, std::int32_t value);

    const EngineWrapper& wrapper;
    std::array<std::uint8_t, kRecordSize> record{};
    std::int32_t appended = -1;
    std::int32_t ply = -1;
};

} // namespace ChessEngine64
