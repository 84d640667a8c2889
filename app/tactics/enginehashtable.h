#pragma once
// The embedded engine's transposition table and the sizes of its evaluation caches: direct-
// mapped arrays indexed by part of a key, with generations for replacement.
#include <cstdint>
#include <memory>

#include "app/tactics/enginemove.h"

namespace engine {

// Bound kinds (low three bits of the flags) and the search's flag bits.
constexpr std::uint8_t kUpperBound = 1;
constexpr std::uint8_t kLowerBound = 2;
constexpr std::uint8_t kExact = 4;
constexpr std::uint8_t kEmptyEntry = 7;
constexpr std::uint8_t kThreatFlag = 0x08;
constexpr std::uint8_t kMateThreatFlag = 0x10;
constexpr std::uint8_t kExtendedFlag = 0x20;

// One transposition entry (a cleared entry: keys 0, move 0x78 14 0x78 14, flags 7).
struct HashEntry {
    std::uint32_t keyLow = 0;
    std::uint32_t keyHigh = 0;
    EngineMove move = kClearedMove;
    std::int32_t score = 0;
    std::int16_t depth = 0;
    std::uint8_t flags = kEmptyEntry;
    std::uint8_t generation = 0;

    int Bound() const { return flags & 7; }
};

class EngineHashTable {
public:
    EngineHashTable() = default;

    // Sizes the table and the evaluation caches from a budget in megabytes (below 16 counts
    // as 16) and clears the table; answers the megabytes used (15 for 16).
    int Size(int megabytes);
    // Every entry to the cleared state.
    void Clear();
    // The next search's generation: one lower, 127 after 0.
    void NewSearch();
    // A copy of the entry of the key; false when the slot holds another key or nothing.
    bool Probe(std::uint64_t key, HashEntry& entry) const;
    // Stores the entry by the replacement rule; it takes the current generation.
    void Store(HashEntry entry);
    // An entry for the key from a node's result: the bound by the window, mate scores made
    // relative to the node (depth 60) or cut to the bound.
    static HashEntry MakeBound(std::uint64_t key, int alpha, int beta, int score, int depth,
                               int ply, EngineMove move, std::uint8_t extraFlags);
    // Converts a stored exact mate score back to the probing node's ply.
    static int ScoreFromTable(int score, int ply);

    std::uint32_t Entries() const { return count; }
    std::uint8_t Generation() const { return generation; }
    // Entry counts of the evaluation caches chosen by Size.
    std::uint32_t evalEntries = 0;
    std::uint32_t sideEntries = 0; // each of the material, pawn-structure and king caches

private:
    std::unique_ptr<HashEntry[]> entries;
    std::uint32_t count = 0;
    std::uint32_t mask = 0;
    std::uint8_t generation = 127;
};

} // namespace engine
