/*
 * Holds moves and scores in two parallel arrays in which one index names one entry, so the sort
 * swaps both arrays together; entries with equal scores may change their order.
 */
#include "app/chess/scoredmovelist.h"

#include <utility>

namespace {

// Quicksort by score with the middle element as pivot.
void SortRange(Move* moves, std::int16_t* scores, int low, int high) {
    while (low < high) {
        const std::int16_t pivot = scores[(low + high) / 2];
        int i = low;
        int j = high;
        while (i <= j) {
            // Both scans stop at a score equal to the pivot, so the pivot or an element already
            // swapped ends them without a bounds check.
            while (scores[i] < pivot)
                ++i;
            while (scores[j] > pivot)
                --j;
            if (i <= j) {
                std::swap(scores[i], scores[j]);
                std::swap(moves[i], moves[j]);
                ++i;
                --j;
            }
        }
        // Recurse into the smaller part, loop on the larger one.
        if (j - low < high - i) {
            SortRange(moves, scores, low, j);
            low = i;
        } else {
            SortRange(moves, scores, i, high);
            high = j;
        }
    }
}

} // namespace

void ScoredMoveList::Add(const Move& move, std::int16_t score) {
    if (count >= kCapacity)
        return;
    moves[count] = move;
    scores[count] = score;
    ++count;
}

int ScoredMoveList::Find(const Move& move) const {
    for (int i = 0; i < count; ++i) {
        if (moves[i].from != move.from || moves[i].to != move.to)
            continue;
        // The flag is read from the stored entry, not from the move sought.
        if ((moves[i].special & MoveFlag::kPromotion) && moves[i].promotion != move.promotion)
            continue;
        return i;
    }
    return -1;
}

void ScoredMoveList::Sort() {
    // An empty list passes -1 as the upper end, so the loop in SortRange never starts.
    SortRange(moves, scores, 0, count - 1);
}
