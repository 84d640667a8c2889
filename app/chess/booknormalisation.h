#pragma once
// How a square of a position maps to the square of its book orientation and back, given the
// flags of ChessPosition::NormaliseForBook (1 colours swapped, 2 files mirrored, 4 ranks
// mirrored, 8 transposed).
#include <cstdint>

namespace BookSquare {

// The flag bits of the book orientation.
constexpr int kColoursSwapped = 1;
constexpr int kFilesMirrored = 2;
constexpr int kRanksMirrored = 4;
constexpr int kTransposed = 8;

// The square of the book orientation that a square of the real position becomes.
int ToBook(int square, int flags);
// The square of the real position that a square of the book orientation came from.
int FromBook(int square, int flags);

} // namespace BookSquare
