#pragma once
// The last two plies of a perft walk counted on square sets: every legal move is played on a
// small copy of the position (a few square sets, the en-passant square and the rights) instead
// of on its board, and the legal replies of each copy are counted without being played.
#include <cstdint>

#include "app/chess/bitboard.h"
#include "app/chess/movelist.h"

class ChessPosition;

// Two-ply leaf counts of standard chess, Chess960 and giveaway positions.
class TwoPlyCounter {
public:
    // A counter for the positions of one game: of the position's variant, with its castling
    // start squares (those of every position of one perft walk).
    explicit TwoPlyCounter(const ChessPosition& position);

    // Stores the number of two-ply lines of legal moves from the position in `lines`: for each
    // legal move the number of legal replies, summed (the leaves of a perft walk two plies
    // deep), as the position's move lists count them (Generate, CountLegal). Answers false,
    // leaving `lines` alone, for a position the counter does not count: one of another variant
    // than the counter's, of standard chess or Chess960 without one king a side, or without the
    // variant's move rules.
    bool CountLines(const ChessPosition& position, std::uint64_t& lines) const;

    // One castling right worked out for a king and a rook square, as the move lists work it
    // out (standard castling is the case of the e-file king and the corner rooks).
    using CastlingWay = Chess960MoveList::CastlingPlan;
    // What stays the same in every position the counter counts.
    struct Walk {
        int variant = 0;
        // The rights a move keeps by a square it leaves or lands on.
        std::uint8_t rightsKept[64] = {};
        CastlingWay ways[4]; // by the bit number of the right, from the kings' start squares
    };

private:
    Walk walk;
};
