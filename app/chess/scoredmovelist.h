#pragma once
// A small list of moves with 16-bit scores, sorted by score.
#include <cstdint>

#include "app/chess/move.h"

// Up to 255 moves with their scores.
class ScoredMoveList {
public:
    static constexpr int kCapacity = 255;

    Move moves[kCapacity + 1];
    std::int16_t scores[kCapacity + 1] = {};
    int count = 0;

    // Appends the move with its score; ignored when the list holds 255 entries.
    void Add(const Move& move, std::int16_t score);
    // Index of the first entry with the same squares (and promotion kind for a promotion), or -1.
    int Find(const Move& move) const;
    // Sorts the entries by score, ascending; moves travel with their scores.
    void Sort();
};
