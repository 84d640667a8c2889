#pragma once
// The squares of each piece code of a board kept in step with the plain moves played on it: a
// reader that matches move after move asks for them in every position, and following a move
// costs a few bit operations where sorting the 64 squares again costs a pass over the board.
#include <array>
#include <bit>
#include <cstdint>

#include "app/chess/bitboard.h"
#include "app/chess/board.h"
#include "app/chess/squarerays.h"

class TrackedSquareSets {
public:
    // Sorts the squares of a 64-byte board (square order) by their piece codes (0-15).
    // The sets are put together from the four bit planes of the codes, which are read sixteen
    // squares at a time: setting one square's bit after another would chain every step through
    // the same words of memory.
    void Take(const std::uint8_t* squares) {
        const BoardSquareSets planes = SquareSetsOf(squares);
        std::array<Bitboard, 4> low{};  // the squares by the code's bits 0 and 1
        std::array<Bitboard, 4> high{}; // and by its bits 2 and 3
        for (std::size_t bits = 0; bits < 4; ++bits) {
            low[bits] = ((bits & 1) != 0 ? planes.bits[0] : ~planes.bits[0]) &
                        ((bits & 2) != 0 ? planes.bits[1] : ~planes.bits[1]);
            high[bits] = ((bits & 1) != 0 ? planes.bits[2] : ~planes.bits[2]) &
                         ((bits & 2) != 0 ? planes.bits[3] : ~planes.bits[3]);
        }
        for (std::size_t code = 0; code < 16; ++code)
            held[code] = low[code & 3] & high[code >> 2];
    }

    // The squares that hold a piece.
    Bitboard Occupied() const { return ~held[0]; }

    // The squares that hold exactly the piece code (1-15).
    Bitboard Holding(int code) const { return held[static_cast<std::size_t>(code & 15)]; }

    // Whether a piece of the colour (byBlack: black) attacks the square (0-63), the squares of
    // `occupied` blocking the lines and the pieces on the squares of `taken` left out (a piece
    // a move takes); a piece standing on the square itself attacks nothing. The sliders on the
    // square's lines are few: each is looked at, not the lines walked.
    [[gnu::always_inline]] bool IsAttacked(int square, bool byBlack, Bitboard occupied,
                                           Bitboard taken = 0) const {
        const auto at = static_cast<std::size_t>(square);
        const int c = byBlack ? Piece::kBlack : 0;
        const Bitboard kept = ~taken;
        if ((SquareRays::kKnightLeaps[at] & Holding(c | Piece::kKnight) & kept) != 0 ||
            (SquareRays::kKingLeaps[at] & Holding(c | Piece::kKing) & kept) != 0 ||
            (SquareRays::kPawnSources[byBlack ? 1 : 0][at] & Holding(c | Piece::kPawn) & kept) != 0)
            return true;
        const Bitboard queens = Holding(c | Piece::kQueen);
        Bitboard sliders =
            ((SquareRays::kDiagonalLines[at] & (Holding(c | Piece::kBishop) | queens)) |
             (SquareRays::kOrthogonalLines[at] & (Holding(c | Piece::kRook) | queens))) &
            kept;
        for (; sliders != 0; sliders &= sliders - 1)
            if ((occupied &
                 SquareRays::kBetween[at][static_cast<std::size_t>(std::countr_zero(sliders))]) ==
                0)
                return true;
        return false;
    }

    // Follows the move of the piece code `mover` from one square to another (0-63), which takes
    // the piece code `victim` that stood on the target (0: none): a plain move, no castling, en
    // passant or promotion.
    void PlayPlain(int from, int to, int mover, int victim) {
        const Bitboard origin = Bitboard{1} << from;
        const Bitboard target = Bitboard{1} << to;
        held[static_cast<std::size_t>(victim & 15)] &= ~target;
        held[static_cast<std::size_t>(mover & 15)] ^= origin | target;
        held[0] |= origin;
    }

private:
    std::array<Bitboard, 16> held{}; // per piece code; code 0 holds the empty squares
};
