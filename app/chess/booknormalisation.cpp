#include "app/chess/booknormalisation.h"

#include "app/chess/position.h"

namespace {

// The square with file and rank exchanged.
int Transpose(int square) {
    return ((square & 7) << 3) | (square >> 3);
}

// The square mask Normalize applies after any colour swap.
int SymmetryMask(int flags) {
    int mask = 0;
    if (flags & BookSquare::kFilesMirrored)
        mask ^= 56;
    if (flags & BookSquare::kRanksMirrored)
        mask ^= 7;
    if (flags & BookSquare::kTransposed)
        mask ^= 63;
    return mask;
}

} // namespace

int ChessPosition::NormaliseForBook() {
    return Normalize();
}

namespace BookSquare {

int ToBook(int square, int flags) {
    if (flags & kColoursSwapped)
        square ^= 7;
    if (flags & kTransposed)
        square = Transpose(square);
    return square ^ SymmetryMask(flags);
}

int FromBook(int square, int flags) {
    square ^= SymmetryMask(flags);
    if (flags & kTransposed)
        square = Transpose(square);
    if (flags & kColoursSwapped)
        square ^= 7;
    return square;
}

} // namespace BookSquare
