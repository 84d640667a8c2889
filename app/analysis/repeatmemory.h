#pragma once
// The memory of the analysis that tells how often an alternative move of one side came up
// while the alternatives of a ply were examined: at most kCapacity moves with their side and
// count; further moves are not remembered.
#include "app/chess/move.h"

#include <array>
#include <cstdint>

class RepeatMemory {
public:
    static constexpr int kCapacity = 10;

    // An entry with the same move (from, to, special byte, and the promotion kind when the
    // move promotes) and side counts one more and answers the new count; otherwise the pair
    // is entered with count 0 while there is room, and 0 is answered.
    int Count(const Move& move, int side);
    // No entries.
    void Clear() { used_ = 0; }
    // The number of entries.
    int GetCount() const { return used_; }

private:
    struct Entry {
        Move move;
        int side = 0;
        int count = 0;
    };
    static bool SameMove(const Move& a, const Move& b);

    std::array<Entry, kCapacity> entries_{};
    int used_ = 0;
};
