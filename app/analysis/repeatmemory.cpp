/*
 * Finds the move and side by a linear search over the entries in use and counts repeats, so the
 * first sighting answers 0 and the second 1.
 */
#include "app/analysis/repeatmemory.h"

bool RepeatMemory::SameMove(const Move& a, const Move& b) {
    if (a.from != b.from || a.to != b.to || a.special != b.special)
        return false;
    return (a.special & MoveFlag::kPromotion) == 0 || a.promotion == b.promotion;
}

int RepeatMemory::Count(const Move& move, int side) {
    for (int i = 0; i < used_; ++i) {
        Entry& entry = entries_[static_cast<std::size_t>(i)];
        if (entry.side == side && SameMove(entry.move, move))
            return ++entry.count;
    }
    // Once the table is full, a new pair answers 0 every time.
    if (used_ < kCapacity) {
        Entry& entry = entries_[static_cast<std::size_t>(used_++)];
        entry.move = move;
        entry.side = side;
        entry.count = 0;
    }
    return 0;
}
