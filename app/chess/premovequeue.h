#pragma once
// Moves entered in advance while the engine thinks, played when the user is to move again.
#include <cstdint>

#include "app/chess/move.h"

class MoveList;

// The queue of premoves that the play-mode kernel owns.
class PremoveQueue {
public:
    static constexpr int kCapacity = 32;

    // One queued move: squares, alternative flag (non-zero: may be played instead of the
    // first entry) and promotion kind (always the queen).
    struct Entry {
        std::uint8_t from = 0;
        std::uint8_t to = 0;
        std::uint8_t alternative = 0;
        std::uint8_t promotion = 2;
    };

    // Appends a move; false when premoves are off, the queue is full or the step is implausible.
    bool Add(int from, int to, int alternative);
    // The move to play now from the legal move list (from = to = 0 when none); drops what cannot be
    // played.
    CompactMove TakeNext(const MoveList& legalMoves);
    // Removes the first entry and every alternative entry.
    void PopFront();
    // Empties the queue; true when it held entries.
    bool Clear();

    // Same file or same rank.
    static bool IsLineStep(int from, int to);
    // Same diagonal.
    static bool IsDiagonalStep(int from, int to);
    // A knight jump.
    static bool IsKnightStep(int from, int to);

    Entry entries[kCapacity];
    std::int32_t count = 0;
    std::int32_t capacity = kCapacity;
    // The premove setting of the application settings, copied in by the kernel: 0 off,
    // 1 on, 2 and above on with skipping of moves that cannot be played.
    int setting = 0;

private:
    // The listed move with the squares of the entry, or null.
    static const CompactMove* FindListed(const MoveList& legalMoves, const Entry& entry);
};
