#pragma once
// Three small evaluations of positions: the material signature (piece counts of each side
// packed into two words, with a short text such as QRBN6P - QRRN5P) that classifies endgames,
// the material balance (a centipawn sum, or the decided result of a position without legal
// moves), and the look-up of the largest counter of the engine-statistics tables.
#include <cstdint>
#include <utility>

#include "framework/base/sstring.h"

class Position;

// The piece counts of both sides: per word, rooks in bits 0-2, bishops 3-5, knights 6-8,
// queens 9-11 and pawns 12-15. A first word of -1 marks a missing signature.
struct MaterialSignature {
    std::uint32_t white = 0xFFFFFFFFu; // the first word (the larger one after normalising)
    std::uint32_t black = 0;           // the second word

    // A missing signature.
    MaterialSignature() = default;
    // Counts the pieces of both colours; with normalise the larger word (unsigned) comes first,
    // so equal material of either colour gives the same signature.
    MaterialSignature(const Position& position, bool normalise);
    // The count of a piece kind (colour bit ignored; 2 queens, 3 knights, 4 bishops, 5 rooks,
    // 6 pawns) for side 0 (first word) or 1 (second word); -1 for other kinds.
    int GetCount(int kind, int side) const;
    // Empty for a missing signature; else per word the queen, rook, bishop and knight interface
    // letters repeated by their counts, then the pawn count and letter when there are pawns;
    // the two words joined by " - ".
    SString ToText() const;
    // True for a missing signature.
    bool IsMissing() const { return white == 0xFFFFFFFFu; }
};

// The material balance of a position. A free function MaterialBalance of the position classes
// shares the name, so declarations spell the type `struct MaterialBalance`.
struct MaterialBalance {
    std::int32_t state = -1; // -1 not computed, 0 material value, 1 decided
    std::int16_t value = 0;  // state 0: centipawns for White; state 1: +1 White wins, -1 Black wins

    // Not computed.
    MaterialBalance() = default;
    // The sum of piece values (queen 900, rook 500, bishop and knight 300, pawn 100), or, when the
    // side to move has no legal move, the decided result (giveaway: the side to move wins;
    // otherwise mate loses and stalemate is 0 with state 0).
    explicit MaterialBalance(const Position& position);
};

// Scans the counters set[k][j][index] (k 0-7, j 0-63) of the first (or, with second, the
// second) set of 8 x 64 x 64 16-bit counters in table (both sets, 65536 counters, the second
// 32768 after the first) and stores in out (k, j) of the first largest counter, 8 added to k
// for the second set; (0, 64) when all are 0 or the index lies outside 0-63.
void FindLargestCounter(const std::uint16_t* table, int index, bool second,
                        std::pair<int, int>& out);
