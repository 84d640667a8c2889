#pragma once
// What a UCI driver keeps about the running search while it reads the engine's output: the
// search statistics (highest counts, depths, the numbering of the root moves being searched)
// and the table of lines of a multi-line search.
#include "app/engines/enginfo.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace ChessEngineUCI {

// Depth from which search output is delivered; shallower lines are held back.
constexpr std::int32_t kDeliveryDepth = 6;

// The statistics of one search, reset when its search line is sent.
struct UCISearchStats {
    // Empties the figures; the search starts at startTick (milliseconds).
    void Reset(std::uint64_t startTick);
    // Takes a reported root-move number (0 or more) at the current depth: learns whether the
    // engine counts from 0 and whether the numbers still run without gaps.
    void TakeMoveNumber(std::int32_t number);

    std::uint64_t nodes = 0;
    std::int64_t nps = 0;
    std::uint32_t tbHits = 0;
    std::uint32_t otherHits = 0;
    std::int32_t depth = 0;
    std::int32_t selDepth = 0;
    // Depth at the first current-move report, 0 before it.
    std::int32_t firstCurrMoveDepth = 0;
    // 1-based number of the move being searched, 1 when the engine counts from 0, the
    // highest number reported.
    std::int32_t moveNumber = 0;
    std::int32_t numberOffset = 0;
    std::int32_t highestNumber = 0;
    bool numberingIntact = true;
    std::bitset<256> numberSeen;
    std::uint64_t searchStart = 0;
};

// The searched position as the output reader needs it: piece codes (bit 16 marks the pieces
// that may still castle), side to move, castling rights (bits as in castling moves) and
// whether castling follows the Chess960 rules (a king moves onto its own rook).
struct UCISearchPosition {
    // The position after the search game's moves.
    static UCISearchPosition FromGame(const ChessEngine64::EngSearchGame& game);
    // Plays a move read from the engine (castling as from = to = the king's target square).
    void Play(const ChessEngine64::EngineMove& move);
    bool WhiteToMove() const { return side == 0; }

    std::array<std::uint8_t, 64> squares{};
    std::int32_t side = 0;
    std::int32_t castling = 0;
    bool chess960 = false;
};

// The lines of a multi-line search, ordered by depth, then score.
class UCIMultilineInfo : public ChessEngine64::EngMultilineInfoEx {
public:
    // Keeps at most the first n lines.
    void CutTo(int n);
};

} // namespace ChessEngineUCI
