#pragma once
// The opening position's White pieces alone, for the accelerated board's pictures and frame
// timings: whatever is dark on the board beside them is shadow.
#include "app/chess/board.h"

#include <cstdint>

namespace boarddxtesting {

inline Board WhitePieces() {
    Board board;
    const std::uint8_t back[8] = {Piece::kRook, Piece::kKnight, Piece::kBishop, Piece::kQueen,
                                  Piece::kKing, Piece::kBishop, Piece::kKnight, Piece::kRook};
    for (int file = 0; file < 8; ++file) {
        board.squares[MakeSquare(file, 0)] = back[file];
        board.squares[MakeSquare(file, 1)] = Piece::kPawn;
    }
    return board;
}

} // namespace boarddxtesting
