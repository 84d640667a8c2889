/*
 * Keeps moves entered ahead of time and hands out the first one that the current legal move list
 * allows. Add appends to a fixed array, TakeNext looks the entries up in the list, and PopFront
 * shifts the remaining ones down. The front entry carries no alternative flag: Add clears it on
 * the first entry, and PopFront drops every flagged one.
 */
#include "app/chess/premovequeue.h"

#include <cstdlib>

#include "app/chess/movelist.h"

bool PremoveQueue::IsLineStep(int from, int to) {
    // A square is file * 8 + rank, so 56 masks the file and 7 the rank: 12 ^ 15 = 3 has no file
    // bit, hence both lie on file 1.
    return ((from ^ to) & 56) == 0 || ((from ^ to) & 7) == 0;
}

bool PremoveQueue::IsDiagonalStep(int from, int to) {
    const int fileFrom = from >> 3, rankFrom = from & 7, fileTo = to >> 3, rankTo = to & 7;
    return fileFrom - rankFrom == fileTo - rankTo || fileFrom + rankFrom == fileTo + rankTo;
}

bool PremoveQueue::IsKnightStep(int from, int to) {
    const int files = std::abs((from >> 3) - (to >> 3));
    const int ranks = std::abs((from & 7) - (to & 7));
    return (files == 1 && ranks == 2) || (files == 2 && ranks == 1);
}

bool PremoveQueue::Add(int from, int to, int alternative) {
    if (setting == 0 || count >= capacity || from < 0 || from >= 64 || to < 0 || to >= 64)
        return false;
    if (!IsLineStep(from, to) && !IsDiagonalStep(from, to) && !IsKnightStep(from, to))
        return false;
    Entry& entry = entries[count];
    entry.from = static_cast<std::uint8_t>(from);
    entry.to = static_cast<std::uint8_t>(to);
    entry.alternative = static_cast<std::uint8_t>(count == 0 ? 0 : alternative);
    entry.promotion = 2;
    ++count;
    return true;
}

const CompactMove* PremoveQueue::FindListed(const MoveList& legalMoves, const Entry& entry) {
    for (int i = 0; i < legalMoves.GetCount(); ++i) {
        const CompactMove& move = legalMoves.At(i);
        if (move.from == entry.from && move.to == entry.to)
            return &move;
    }
    return nullptr;
}

CompactMove PremoveQueue::TakeNext(const MoveList& legalMoves) {
    if (setting == 0)
        return CompactMove();
    while (count > 0) {
        const CompactMove* listed = FindListed(legalMoves, entries[0]);
        // Alternatives count only while the front entry is not listed, and are tried in the order
        // they were entered.
        for (int i = 1; listed == nullptr && i < count; ++i) {
            if (entries[i].alternative != 0)
                listed = FindListed(legalMoves, entries[i]);
        }
        if (listed != nullptr) {
            // The pointer refers to legalMoves, so it stays valid while the queue shifts.
            PopFront();
            return *listed;
        }
        // Setting 1 gives up the whole queue at the first failure; higher settings drop the front
        // entry with the alternatives and try the next.
        if (setting == 1) {
            count = 0;
            return CompactMove();
        }
        PopFront();
    }
    return CompactMove();
}

void PremoveQueue::PopFront() {
    if (count > 0) {
        for (int i = 1; i < count; ++i)
            entries[i - 1] = entries[i];
        --count;
    }
    // After the shift A, B (alternative), C has become B, C; this pass keeps only C.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (entries[i].alternative == 0)
            entries[kept++] = entries[i];
    }
    count = kept;
}

bool PremoveQueue::Clear() {
    const bool held = count > 0;
    count = 0;
    return held;
}
