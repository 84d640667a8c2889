#include "app/db/search/pawnstructure.h"

#include <algorithm>
#include <cstdint>

namespace {

// The dark squares: a1 is dark, so files a, c, e, g have them on odd ranks (bits 0, 2, 4, 6)
// and files b, d, f, h on even ranks.
constexpr Bitboard kDarkSquares = 0xAA55AA55AA55AA55ULL;

// The pawns of one file as a byte of ranks.
std::uint8_t FileByte(Bitboard pawns, int file) {
    return static_cast<std::uint8_t>(pawns >> (8 * file));
}

// The ranks in front of a pawn on rank r: above it for White, below it for Black.
std::uint8_t RanksInFront(int colour, int rank) {
    return colour == 0 ? static_cast<std::uint8_t>(0xFF << (rank + 1))
                       : static_cast<std::uint8_t>((1 << rank) - 1);
}

// True when the opponent has a pawn on one of the ranks on the file or its neighbours.
bool OpponentInFront(Bitboard opponent, int file, std::uint8_t ranks) {
    for (int f = std::max(file - 1, 0); f <= std::min(file + 1, 7); ++f)
        if (FileByte(opponent, f) & ranks)
            return true;
    return false;
}

} // namespace

bool HasPassedPawn(Bitboard white, Bitboard black, int colour) {
    const Bitboard own = colour == 0 ? white : black;
    const Bitboard opponent = colour == 0 ? black : white;
    for (int file = 0; file < 8; ++file)
        for (int rank = 1; rank <= 6; ++rank)
            if ((FileByte(own, file) & (1 << rank)) &&
                !OpponentInFront(opponent, file, RanksInFront(colour, rank)))
                return true;
    return false;
}

bool HasDoubledPawns(Bitboard pawns) {
    for (int file = 0; file < 8; ++file)
        if (CountBits8(FileByte(pawns, file)) > 1)
            return true;
    return false;
}

int PawnChainWidth(Bitboard pawns) {
    if (pawns == 0)
        return 0;
    auto occupied = [pawns](int file) { return FileByte(pawns, file) != 0; };
    int first = 0;
    while (!occupied(first))
        ++first;
    int last = 7;
    while (!occupied(last))
        --last;
    int firstRunEnd = first;
    while (firstRunEnd < 7 && occupied(firstRunEnd + 1))
        ++firstRunEnd;
    int lastRunStart = last;
    while (lastRunStart > 0 && occupied(lastRunStart - 1))
        --lastRunStart;
    return std::min(firstRunEnd - first, last - lastRunStart) + 1;
}

int CountRams(Bitboard white, Bitboard black) {
    int rams = 0;
    for (int file = 0; file < 8; ++file)
        for (int rank = 2; rank <= 5; ++rank) {
            const std::uint8_t blocker = static_cast<std::uint8_t>(1 << (rank + 1));
            if (!(FileByte(white, file) & (1 << rank)) || !(FileByte(black, file) & blocker))
                continue;
            const bool besideLeft = file > 0 && (FileByte(black, file - 1) & blocker);
            const bool besideRight = file < 7 && (FileByte(black, file + 1) & blocker);
            if (!besideLeft && !besideRight)
                ++rams;
        }
    return rams;
}

int CountPawnsOnColour(Bitboard pawns, bool dark) {
    return CountBits64(pawns & (dark ? kDarkSquares : ~kDarkSquares));
}

bool IsPawnStructureSymmetric(Bitboard a, Bitboard b) {
    for (int file = 0; file < 8; ++file)
        if (CountBits8(FileByte(a, file)) != CountBits8(FileByte(b, file)))
            return false;
    return true;
}

bool HasPawnsOnBothWings(Bitboard pawns) {
    constexpr Bitboard kQueenSide = 0x0000000000FFFFFFULL; // files a, b, c
    constexpr Bitboard kKingSide = 0xFFFFFF0000000000ULL;  // files f, g, h
    return (pawns & kQueenSide) != 0 && (pawns & kKingSide) != 0;
}

bool IsOnLightSquares(Bitboard bishops) {
    return (bishops & kDarkSquares) == 0;
}
