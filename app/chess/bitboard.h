#pragma once
// Square sets: a 64-bit value whose bit n stands for square n (byte f is file f, bit r of
// that byte is rank r), the helpers that count, list and mask them, and the counted
// square list built from them.
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/base/sstring.h"

// A set of squares; bit n = square n (square = file * 8 + rank).
using Bitboard = std::uint64_t;

// Number of set bits, by sums of ever wider bit fields: inline and without a library call,
// since the build does not assume the processor's population-count instruction.
inline int CountBits64(Bitboard set) {
    set -= (set >> 1) & 0x5555555555555555;
    set = (set & 0x3333333333333333) + ((set >> 2) & 0x3333333333333333);
    set = (set + (set >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return static_cast<int>((set * 0x0101010101010101) >> 56);
}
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

// The square sets of a 64-byte board (square order): the squares whose byte is not 0, and for
// each of the four low bits of the bytes the squares whose byte has that bit set (with piece
// codes: bits 0-2 the kind, bit 3 black). Move generation asks for them in every position, so
// they are read sixteen bytes at a time where the processor has SSE2, else eight at a time.
struct BoardSquareSets {
    Bitboard occupied = 0;
    Bitboard bits[4] = {};

    // The squares of the colour's pieces (0 white, 1 black).
    Bitboard OfColour(int colour) const { return colour == 0 ? occupied & ~bits[3] : bits[3]; }
};

// Always inlined: the sets then stay in registers instead of passing through memory, whose
// wide reloads of narrow stores stall the processor.
[[gnu::always_inline]] inline BoardSquareSets SquareSetsOf(const std::uint8_t* squares) {
    BoardSquareSets sets;
#if defined(__SSE2__)
    // Sixteen squares at a time (part n holds the squares from 16 × n): the top bits of the
    // bytes as one 16-bit mask per set, each widened to 64 bits at once and added to its set,
    // so that only the five sets and one part stay live. Shifting the 16-bit lanes left by
    // 7 - bit brings bit `bit` of every byte to its top.
    const auto mask = [](__m128i bytes, int part) {
        return Bitboard{static_cast<std::uint16_t>(_mm_movemask_epi8(bytes))} << (16 * part);
    };
#pragma GCC unroll 4
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(squares) + part);
        sets.occupied |= mask(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()), part);
        sets.bits[0] |= mask(_mm_slli_epi16(bytes, 7), part);
        sets.bits[1] |= mask(_mm_slli_epi16(bytes, 6), part);
        sets.bits[2] |= mask(_mm_slli_epi16(bytes, 5), part);
        sets.bits[3] |= mask(_mm_slli_epi16(bytes, 4), part);
    }
    sets.occupied = ~sets.occupied;
#else
    static_assert(std::endian::native == std::endian::little, "eight bytes read as one word");
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
    constexpr std::uint64_t kGather = 0x0102040810204080ull; // the bytes' low bits into one byte
    for (int file = 0; file < 8; ++file) {
        std::uint64_t word;
        std::memcpy(&word, squares + file * 8, 8);
        const std::uint64_t nonZero = (((word & kLow7) + kLow7) | word) & kHigh;
        sets.occupied |= Bitboard{((nonZero >> 7) * kGather) >> 56} << (file * 8);
        for (int bit = 0; bit < 4; ++bit)
            sets.bits[bit] |= Bitboard{(((word >> bit) & kLowBits) * kGather) >> 56} << (file * 8);
    }
#endif
    return sets;
}

// Whether this processor reads boards thirty-two bytes at a time (AVX2), asked once.
bool HasWideBoardReads();
// SquareSetsOf into `sets`, thirty-two squares at a time: half the mask extractions. Only where
// HasWideBoardReads.
void SquareSetsOfWide(const std::uint8_t* squares, BoardSquareSets& sets);

// The squares of a 64-byte board (square order) whose byte is not 0.
inline Bitboard OccupiedSquares(const std::uint8_t* squares) {
    return SquareSetsOf(squares).occupied;
}

// The squares of a 64-byte board whose byte has the black bit (8) set.
inline Bitboard BlackBitSquares(const std::uint8_t* squares) {
    return SquareSetsOf(squares).bits[3];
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
