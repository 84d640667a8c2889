#pragma once
// The moves a UCI search is asked to leave out, one best move after the other: the legal
// moves of the searched position with a mark per move. The search is restarted on the moves
// still unmarked ("go ... searchmoves").
#include "app/engines/enginerecords.h"

#include <vector>

class Position;

namespace ChessEngineUCI {

class UCIMoveExclusion {
public:
    // Most moves of a position the exclusion keeps marks for.
    static constexpr int kMaxMoves = 256;

    // The legal moves of the position, none marked.
    explicit UCIMoveExclusion(const Position& position);
    // Marks the legal move the engine's move names (same squares, and the same promotion when
    // the legal move promotes; a castling move by its castling kind). Nothing is marked in a
    // position with fewer than two legal moves. Once every move is marked the marks start
    // over. True when a new mark was made.
    bool Exclude(const ChessEngine64::EngineMove& move);
    // The legal moves not marked, in generation order.
    std::vector<ChessEngine64::EngineMove> Remaining() const;
    int MarkCount() const { return marks; }

private:
    std::vector<ChessEngine64::EngineMove> moves;
    std::vector<bool> excluded;
    int marks = 0;
};

} // namespace ChessEngineUCI
