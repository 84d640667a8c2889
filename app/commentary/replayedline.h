#pragma once
// ReplayedLine: a game's main line played through from its start position once, so the
// commentary passes can ask for the completed move of any ply and for the board before or
// after it. It follows at most kMaxPlies plies: the per-ply tables of the commentary hold 600
// entries (the boards before plies 0 to 599), and a longer game is followed up to that point.
#include "app/chess/board.h"
#include "app/chess/move.h"

#include <memory>
#include <vector>

class ChessPosition;
class MoveLine;

class ReplayedLine {
public:
    static constexpr int kTableSize = 600;
    static constexpr int kMaxPlies = kTableSize - 1;

    // Plays the line (or its first kMaxPlies plies) from the start position; an illegal
    // move ends the line there.
    ReplayedLine(const ChessPosition& start, const MoveLine& line);
    // The same for moves given by their squares and promotion kinds.
    ReplayedLine(const ChessPosition& start, const std::vector<Move>& moves);
    ~ReplayedLine();

    // Number of plies followed.
    int GetCount() const { return static_cast<int>(moves.size()); }
    // The completed move of the ply (piece, captured piece and special bits filled).
    const Move& MoveAt(int ply) const { return moves[static_cast<std::size_t>(ply)]; }
    // The board before the ply (ply = GetCount gives the final board).
    const Board& BoardBefore(int ply) const { return boards[static_cast<std::size_t>(ply)]; }
    // A new copy of the position before the ply; the caller owns it.
    std::unique_ptr<ChessPosition> PositionBefore(int ply) const;
    // The start position.
    const ChessPosition& GetStart() const { return *start; }

private:
    void Append(ChessPosition& position, Move move);

    std::unique_ptr<ChessPosition> start;
    std::vector<Move> moves;
    std::vector<Board> boards;
};
