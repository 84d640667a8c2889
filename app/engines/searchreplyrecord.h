#pragma once
// The search reply record: the one fixed record of 10120 bytes in which runner engines and the
// mate-search plug-in report a search, with content flags telling which fields hold
// something. It is outside input: reading clamps every count and length to the record's
// bounds, so no later use can run past them.
#include "app/engines/enginerecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ChessEngine64 {

struct SearchReplyRecord {
    static constexpr std::size_t kSize = 10120;
    static constexpr int kMaxLineMoves = 32;
    static constexpr int kMaxLines = 64;
    static constexpr int kMaxListEntries = 128;

    // Content flags.
    static constexpr std::uint32_t kMainLine = 0x1;
    static constexpr std::uint32_t kLines = 0x2;
    static constexpr std::uint32_t kMoveList = 0x4;
    static constexpr std::uint32_t kBoard = 0x8;
    static constexpr std::uint32_t kMainScore = 0x10;
    static constexpr std::uint32_t kKeepMainScore = 0x20; // the main score is not taken over
    static constexpr std::uint32_t kLowerBound = 0x40;
    static constexpr std::uint32_t kUpperBound = 0x80;
    static constexpr std::uint32_t kCurrentMove = 0x100;
    static constexpr std::uint32_t kMoveNumber = 0x200;
    static constexpr std::uint32_t kMoveCount = 0x400;
    static constexpr std::uint32_t kDepth = 0x1000;
    static constexpr std::uint32_t kSelectiveDepth = 0x2000;
    static constexpr std::uint32_t kSearchTime = 0x10000;
    static constexpr std::uint32_t kNodes = 0x100000;
    static constexpr std::uint32_t kNodeRate = 0x200000; // the node count read as a rate too
    static constexpr std::uint32_t kTablebaseHits = 0x400000;
    static constexpr std::uint32_t kHashUsage = 0x800000;
    static constexpr std::uint32_t kNewSearch = 0x1000000; // the receiver starts afresh

    // Score types.
    static constexpr std::int16_t kScoreNone = 0;
    static constexpr std::int16_t kScoreCentipawns = 1;
    static constexpr std::int16_t kScoreMate = 2;
    static constexpr std::int16_t kScoreBook = 5;

    std::uint32_t lockWord = 0;   // set by the sender, 0 once the receiver copied the record
    std::uint32_t engineId = 0;   // the engine's identifier
    std::uint32_t loaderArg = 0;  // the loader's argument
    std::uint32_t hostThread = 0; // the host thread's identifier
    std::uint32_t flags = 0;      // content flags
    std::array<std::uint8_t, 64> board{};
    std::int16_t mainLength = 0;
    std::array<EngineMove, kMaxLineMoves> mainLine{};
    std::int32_t searchTime = 0;
    std::int16_t lineCount = 0;
    std::array<std::int16_t, kMaxLines> lineLengths{};
    std::array<std::array<EngineMove, kMaxLineMoves>, kMaxLines> lines{};
    std::array<std::int16_t, kMaxLines> lineScores{};
    std::array<std::int16_t, kMaxLines> lineTypes{};
    std::int16_t listCount = 0;
    std::array<EngineMove, kMaxListEntries> listMoves{};
    std::array<std::int16_t, kMaxListEntries> listScores{};
    std::array<std::int16_t, kMaxListEntries> listTypes{};
    std::int16_t mainScore = 0;
    std::int16_t mainType = 0;
    std::int16_t depth = 0;
    std::int16_t selectiveDepth = 0;
    std::int16_t moveNumber = 0;
    std::int16_t moveCount = 0;
    EngineMove currentMove;
    std::int64_t nodes = 0;
    std::int32_t tablebaseHits = 0;
    std::int32_t hashUsage = 0;

    // Reads the record from the first kSize bytes, little-endian field by field, clamping
    // counts and lengths; false (record unchanged) when fewer bytes are given.
    bool Read(const std::uint8_t* bytes, std::size_t size);
    // The record's kSize bytes; counts and lengths clamped, reserved bytes 0.
    std::vector<std::uint8_t> Write() const;
    // Brings every count and length into the record's bounds.
    void Clamp();
};

} // namespace ChessEngine64
