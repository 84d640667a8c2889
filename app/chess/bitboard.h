#pragma once
// Square sets: a 64-bit value whose bit n stands for square n (byte f is file f, bit r of
// that byte is rank r), the helpers that count, list and mask them, and the counted
// square list built from them.
#include <bit>
#include <cstdint>
#include <cstring>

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

// The squares of a 64-byte board (square order) whose byte is not 0, read eight bytes at a
// time (inline: move generation asks for them in every position).
inline Bitboard OccupiedSquares(const std::uint8_t* squares) {
    static_assert(std::endian::native == std::endian::little, "eight bytes read as one word");
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    constexpr std::uint64_t kGather = 0x0102040810204080ull; // the bytes' low bits into one byte
    Bitboard set = 0;
    for (int file = 0; file < 8; ++file) {
        std::uint64_t word;
        std::memcpy(&word, squares + file * 8, 8);
        const std::uint64_t nonZero = (((word & kLow7) + kLow7) | word) & kHigh;
        set |= Bitboard{((nonZero >> 7) * kGather) >> 56} << (file * 8);
    }
    return set;
}

// The squares of a 64-byte board whose byte has the black bit (8) set.
inline Bitboard BlackBitSquares(const std::uint8_t* squares) {
    constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
    constexpr std::uint64_t kGather = 0x0102040810204080ull;
    Bitboard set = 0;
    for (int file = 0; file < 8; ++file) {
        std::uint64_t word;
        std::memcpy(&word, squares + file * 8, 8);
        set |= Bitboard{(((word >> 3) & kLowBits) * kGather) >> 56} << (file * 8);
    }
    return set;
}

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
