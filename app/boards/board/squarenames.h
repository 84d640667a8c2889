#pragma once
// How a screen reader names a board's square and what stands on it: "e4, white pawn",
// "e5, empty".
#include <string>

// The square's name ("a1" to "h8"); empty for a number off the board.
std::string SquareText(int square);
// The piece code's name ("white pawn", "black knight"); "empty" for no piece.
std::string PieceText(int piece);
// The square's name and its piece's, as a reader says them: "e4, white pawn".
std::string SquareDescription(int square, int piece);
