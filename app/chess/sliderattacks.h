#pragma once
// The squares a bishop or a rook attacks from a square on any occupancy, looked up in tables
// (square = file × 8 + rank): the occupancy of the squares that can block the piece, multiplied
// by a number chosen for the square, gives in its top bits the index of the attacked set, so
// that one multiplication and one load answer what walking the lines would.
#include <cstdint>

#include "app/chess/bitboard.h"

class SliderAttacks {
public:
    // The tables, worked out on the first call (a program that never asks pays nothing).
    static const SliderAttacks& Tables();

    // The lookups point into the object's own sets: it is never copied.
    SliderAttacks(const SliderAttacks&) = delete;
    SliderAttacks& operator=(const SliderAttacks&) = delete;

    // The squares a bishop on the square attacks on the occupancy, the first piece along each
    // diagonal included.
    Bitboard Bishop(int square, Bitboard occupied) const {
        return LookUp(bishops[square], occupied);
    }
    // The same for a rook along its file and rank.
    Bitboard Rook(int square, Bitboard occupied) const { return LookUp(rooks[square], occupied); }

private:
    // One square's part of the tables for one kind.
    struct Lookup {
        Bitboard blockers = 0;   // the squares that can block: the lines without their ends
        Bitboard multiplier = 0; // maps every occupancy of the blockers to its own index
        const Bitboard* attacks = nullptr; // the attacked sets by index
        int shift = 64;                    // 64 minus the number of blocker squares
    };

    static Bitboard LookUp(const Lookup& lookup, Bitboard occupied) {
        return lookup.attacks[((occupied & lookup.blockers) * lookup.multiplier) >> lookup.shift];
    }

    SliderAttacks();
    // Fills the lookups of one kind and their attacked sets from `next` on; answers the end of
    // what it filled.
    template <class Attacks>
    Bitboard* Fill(Lookup (&lookups)[64], const Bitboard (&multipliers)[64], Bitboard* next,
                   Attacks attacks);

    // Every occupancy of a rook's blockers (at most 2^12 per square) and of a bishop's (2^9).
    static constexpr int kRookEntries = 102400;
    static constexpr int kBishopEntries = 5248;

    Lookup bishops[64];
    Lookup rooks[64];
    Bitboard attackSets[kRookEntries + kBishopEntries];
};

inline const SliderAttacks& SliderAttacks::Tables() {
    static const SliderAttacks tables;
    return tables;
}
