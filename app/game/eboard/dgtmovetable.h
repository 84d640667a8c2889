#pragma once
// The legal moves of a position with the board each leads to, so that a board reported by the
// electronic board can be matched to the move that produced it.
#include "app/chess/board.h"
#include "app/chess/move.h"

#include <vector>

class Position;

class DGTMoveTable {
public:
    // Rebuilds the table for the position's legal moves, in move-list order.
    void Build(const Position& position);
    // The first move whose board equals the given one; the empty move when none does.
    Move FindMove(const Board& board) const;
    int GetCount() const { return static_cast<int>(moves.size()); }

private:
    std::vector<Board> boards; // boards[i] follows moves[i]
    std::vector<Move> moves;
};
