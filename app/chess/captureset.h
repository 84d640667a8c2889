#pragma once
// The captures of one side with the exchange value of their target squares, ordered by
// origin, target and promotion kind.
#include <cstdint>
#include <vector>

#include "app/chess/move.h"

class ChessPosition;

// One capture and its value.
struct CaptureEntry {
    CompactMove move;
    std::int32_t value = 0;
};

// An ordered set of captures; a second entry with the same squares and promotion is ignored.
class CaptureSet {
public:
    // Inserts the entry in order; false (set unchanged) when its keys are already present.
    bool Insert(const CaptureEntry& entry);
    // Number of entries.
    int GetCount() const { return static_cast<int>(entries_.size()); }
    // Entry i in order.
    const CaptureEntry& At(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    // Empties the set.
    void Clear() { entries_.clear(); }

private:
    std::vector<CaptureEntry> entries_;
};

// Every legal capture of `side` (0 white, 1 black) in the position, valued by the exchange on
// its target square. Works on a clone with that side to move.
void CollectCaptures(CaptureSet& set, const ChessPosition& position, int side);
