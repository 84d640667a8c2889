#pragma once
// Square sets: a 64-bit value whose bit n stands for square n (byte f is file f, bit r of
// that byte is rank r), the helpers that count, list and mask them, and the counted
// square list built from them.
#include <cstdint>

#include "framework/base/sstring.h"

// A set of squares; bit n = square n (square = file * 8 + rank).
using Bitboard = std::uint64_t;

// Number of set bits, summed over the 8 bytes through a byte table.
int CountBits64(Bitboard set);
// Number of set bits of one byte.
int CountBits8(std::uint8_t byte);
// Index 7..0 of the highest set bit of byte `byteIndex` of the set (0 when none).
int HighestBitInByte(Bitboard set, int byteIndex);
// Index 0..7 of the lowest set bit of byte `byteIndex` of the set (7 when none).
int LowestBitInByte(Bitboard set, int byteIndex);
// The highest square in the set (0 for an empty set).
int HighestSquare(Bitboard set);
// The lowest square in the set (63 for an empty set).
int LowestSquare(Bitboard set);
// Moves every square n ranks up (n > 0) or down (n < 0); squares leaving the file fall off.
Bitboard ShiftRanks(Bitboard set, int n);
// Members on the square's file strictly above (direction 0) or below (direction 1) it.
Bitboard SquaresOnFileAboveOrBelow(Bitboard set, int square, int direction);
// Members on the given file (0 = a).
Bitboard FileOf(Bitboard set, int file);
// Members on the given rank (0 = rank 1).
Bitboard RankOf(Bitboard set, int rank);
// The set restricted to d4, e4, d5, e5.
Bitboard CentreSquares(Bitboard set);
// The set restricted to files c-f, ranks 3-6.
Bitboard ExtendedCentre(Bitboard set);
// The set restricted to files b-g, ranks 2-7.
Bitboard InnerSquares(Bitboard set);
// The set restricted to files a and h and ranks 1 and 8.
Bitboard EdgeSquares(Bitboard set);

// Up to 128 square numbers with a count.
struct SquareArray {
    static constexpr int kCapacity = 128;

    std::uint8_t squares[kCapacity] = {};
    std::int16_t count = 0;

    // Lists the squares of the set in increasing order (a 129th square is dropped).
    void FromBitboard(Bitboard set);
    // Copies the count and the squares of another list.
    void CopyFrom(const SquareArray& other);
    // True when the square is listed.
    bool Contains(int square) const;
    // The squares as text, separated by ", " with the last two joined by "+" (a1, b2+c3).
    SString ToText() const;
};
