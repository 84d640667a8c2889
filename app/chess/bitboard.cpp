/*
 * Builds and reads 64-bit square sets in which each byte is a file and each bit of it a rank. Most
 * functions intersect the caller's set with a mask, so the result is a subset of the input;
 * ShiftRanks alone moves members. SquareArray turns a set into a counted list that can be searched
 * or printed. At the end, a whole 64-byte board is read into five sets at once, and
 * HasWideBoardReads must have answered true before SquareSetsOfWide runs on x86-64.
 */
#include "app/chess/bitboard.h"

#include <array>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "app/chess/board.h"

namespace {

// Runs at compile time to fill kBitCounts, so CountBits8 is a single table read. The value 13
// (binary 1101) adds 1, 0, 1, 1 and stores 3.
constexpr std::array<std::uint8_t, 256> MakeBitCounts() {
    std::array<std::uint8_t, 256> counts{};
    for (int value = 0; value < 256; ++value) {
        int bits = 0;
        for (int v = value; v != 0; v >>= 1)
            bits += v & 1;
        counts[value] = static_cast<std::uint8_t>(bits);
    }
    return counts;
}

constexpr std::array<std::uint8_t, 256> kBitCounts = MakeBitCounts();

// The rank bits r of every file byte.
constexpr Bitboard RankMask(int rank) {
    return Bitboard{0x0101010101010101} << rank;
}
// The eight squares of a file.
constexpr Bitboard FileMask(int file) {
    return Bitboard{0xFF} << (8 * file);
}

// Files first..last crossed with ranks first..last.
constexpr Bitboard RegionMask(int firstFile, int lastFile, int firstRank, int lastRank) {
    Bitboard mask = 0;
    for (int file = firstFile; file <= lastFile; ++file) {
        for (int rank = firstRank; rank <= lastRank; ++rank)
            mask |= Bitboard{1} << (file * 8 + rank);
    }
    return mask;
}

std::uint8_t ByteOf(Bitboard set, int index) {
    // Masking the index keeps the shift below 64, so index 8 reads byte 0 again.
    return static_cast<std::uint8_t>(set >> (8 * (index & 7)));
}

} // namespace

int CountBits8(std::uint8_t byte) {
    return kBitCounts[byte];
}

int HighestBitInByte(Bitboard set, int byteIndex) {
    const std::uint8_t byte = ByteOf(set, byteIndex);
    // Bit 0 needs no test: a byte with only bit 0 set and an empty byte both answer 0, so callers
    // must tell them apart themselves.
    for (int bit = 7; bit > 0; --bit) {
        if (byte & (1 << bit))
            return bit;
    }
    return 0;
}

int LowestBitInByte(Bitboard set, int byteIndex) {
    const std::uint8_t byte = ByteOf(set, byteIndex);
    for (int bit = 0; bit < 7; ++bit) {
        if (byte & (1 << bit))
            return bit;
    }
    return 7;
}

int HighestSquare(Bitboard set) {
    // The loop stops before square 0, which is also the answer for an empty set.
    for (int square = 63; square > 0; --square) {
        if (set & (Bitboard{1} << square))
            return square;
    }
    return 0;
}

int LowestSquare(Bitboard set) {
    for (int square = 0; square < 63; ++square) {
        if (set & (Bitboard{1} << square))
            return square;
    }
    return 63;
}

Bitboard ShiftRanks(Bitboard set, int n) {
    // A shift by a whole file or more would carry members into other files, so it empties the set
    // instead.
    if (n >= 8 || n <= -8)
        return 0;
    if (n > 0) {
        // Keep only the ranks that stay on the board, then move them up within each file byte.
        const Bitboard staying = RankMask(0) * static_cast<std::uint8_t>(0xFF >> n);
        return (set & staying) << n;
    }
    if (n < 0) {
        const int down = -n;
        // For n = -1 the factor is 0xFE, which drops rank 0 of each file. Without that, b1 (bit 8)
        // would move to bit 7, which is a8.
        const Bitboard staying = RankMask(0) * static_cast<std::uint8_t>((0xFF << down) & 0xFF);
        return (set & staying) >> down;
    }
    return set;
}

Bitboard SquaresOnFileAboveOrBelow(Bitboard set, int square, int direction) {
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    // On rank 3 the masks are 0xF0 above and 0x07 below; on rank 7 nothing is above and on rank 0
    // nothing is below. Any direction other than 0 means below.
    std::uint8_t ranks = direction == 0 ? static_cast<std::uint8_t>((0xFF << (rank + 1)) & 0xFF)
                                        : static_cast<std::uint8_t>((1 << rank) - 1);
    return set & (Bitboard{ranks} << (8 * file));
}

Bitboard FileOf(Bitboard set, int file) {
    return set & FileMask(file & 7);
}

Bitboard RankOf(Bitboard set, int rank) {
    return set & RankMask(rank & 7);
}

Bitboard CentreSquares(Bitboard set) {
    return set & RegionMask(3, 4, 3, 4);
}

Bitboard ExtendedCentre(Bitboard set) {
    return set & RegionMask(2, 5, 2, 5);
}

Bitboard InnerSquares(Bitboard set) {
    return set & RegionMask(1, 6, 1, 6);
}

Bitboard EdgeSquares(Bitboard set) {
    // Corners lie in two of the masks, which a union absorbs. The 28 squares here and the 36 of
    // InnerSquares together cover the board without overlap.
    return set & (FileMask(0) | FileMask(7) | RankMask(0) | RankMask(7));
}

void SquareArray::FromBitboard(Bitboard set) {
    // Entries past the new count keep their old values, so only the first count entries are
    // meaningful.
    count = 0;
    for (int square = 0; square < 64; ++square) {
        if ((set & (Bitboard{1} << square)) && count < kCapacity)
            squares[count++] = static_cast<std::uint8_t>(square);
    }
}

void SquareArray::CopyFrom(const SquareArray& other) {
    count = other.count;
    for (int i = 0; i < count && i < kCapacity; ++i)
        squares[i] = other.squares[i];
}

bool SquareArray::Contains(int square) const {
    for (int i = 0; i < count; ++i) {
        if (squares[i] == square)
            return true;
    }
    return false;
}

SString SquareArray::ToText() const {
    SString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += i == count - 1 ? "+" : ", ";
        text += SquareToText(squares[i]);
    }
    return text;
}

bool HasWideBoardReads() {
#if defined(__x86_64__)
    static const bool wide = [] {
        // The processor data must be set up before it is queried if this runs ahead of the
        // program's constructors; the static then keeps the answer.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
#else
    return false;
#endif
}

#if defined(__x86_64__)
namespace {

// The top bits of the 32 bytes as a set.
[[gnu::target("avx2")]] inline Bitboard WideByteTops(__m256i bytes) {
    // Going through 32 unsigned bits stops a set top bit of byte 31 from spreading into the upper
    // half of the 64-bit result.
    return Bitboard{static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes))};
}

} // namespace

[[gnu::target("avx2")]] void SquareSetsOfWide(const std::uint8_t* squares, BoardSquareSets& sets) {
    // The top bits of the bytes of each half as one 32-bit mask per set; shifting the 16-bit
    // lanes left by 7 - bit brings bit `bit` of every byte to its top.
    const auto mask = WideByteTops;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(squares));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(squares + 32));
    const __m256i zero = _mm256_setzero_si256();
    // The comparison marks empty squares, hence the inversion. The shift by 32 binds tighter than
    // the union, so only the high half moves up.
    sets.occupied =
        ~(mask(_mm256_cmpeq_epi8(low, zero)) | mask(_mm256_cmpeq_epi8(high, zero)) << 32);
    // A lane shift also pushes bits of the lower byte into the upper one, but with at most 7
    // places they reach no higher than its bit 6, so the top bit read by the mask is unaffected.
    sets.bits[0] = mask(_mm256_slli_epi16(low, 7)) | mask(_mm256_slli_epi16(high, 7)) << 32;
    sets.bits[1] = mask(_mm256_slli_epi16(low, 6)) | mask(_mm256_slli_epi16(high, 6)) << 32;
    sets.bits[2] = mask(_mm256_slli_epi16(low, 5)) | mask(_mm256_slli_epi16(high, 5)) << 32;
    sets.bits[3] = mask(_mm256_slli_epi16(low, 4)) | mask(_mm256_slli_epi16(high, 4)) << 32;
}
#else
void SquareSetsOfWide(const std::uint8_t* squares, BoardSquareSets& sets) {
    sets = SquareSetsOf(squares);
}
#endif
