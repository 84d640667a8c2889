#pragma once
// The squares of each piece code of a board kept in step with the plain moves played on it: a
// reader that matches move after move asks for them in every position, and following a move
// costs a few bit operations where sorting the 64 squares again costs a pass over the board.
#include <array>
#include <cstdint>

#include "app/chess/bitboard.h"

class TrackedSquareSets {
public:
    // Sorts the squares of a 64-byte board (square order) by their piece codes (0-15).
    void Take(const std::uint8_t* squares) {
        held.fill(0);
        for (int square = 0; square < 64; ++square)
            held[squares[square] & 15] |= Bitboard{1} << square;
    }

    // The squares that hold a piece.
    Bitboard Occupied() const { return ~held[0]; }

    // The squares that hold exactly the piece code (1-15).
    Bitboard Holding(int code) const { return held[static_cast<std::size_t>(code & 15)]; }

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
