#include "mateplugin/provenpositions.h"

#include <algorithm>

namespace mate {

ProvenPositions::ProvenPositions() : entries(kEntries), twoPlyEntries(kTwoPlyEntries) {}

void ProvenPositions::NewSearch() {
    if (++generation == 0) {
        std::fill(entries.begin(), entries.end(), Entry{});
        std::fill(twoPlyEntries.begin(), twoPlyEntries.end(), TwoPlyEntry{});
        generation = 1;
    }
}

ProvenPositions::Verdict ProvenPositions::Look(std::uint64_t key, int plies, bool growingDepth,
                                               MateMove& move) const {
    const Entry& entry = entries[key & (kEntries - 1)];
    if (entry.key != key || entry.generation != generation) {
        return Verdict::Unknown;
    }
    move.from = entry.from;
    move.to = entry.to;
    move.flags = entry.flags;
    move.promotion = entry.promotion;
    const bool mates = entry.matePlies >= 0 &&
                       (growingDepth ? entry.matePlies <= plies : entry.matePlies == plies);
    if (mates) {
        return Verdict::Mates;
    }
    const bool escapes = entry.escapePlies >= 0 &&
                         (growingDepth ? entry.escapePlies >= plies : entry.escapePlies == plies);
    return escapes ? Verdict::Escapes : Verdict::Unknown;
}

ProvenPositions::Entry& ProvenPositions::Slot(std::uint64_t key, const MateMove& move) {
    Entry& entry = entries[key & (kEntries - 1)];
    if (entry.key != key || entry.generation != generation) {
        entry = Entry{};
        entry.key = key;
        entry.generation = generation;
    }
    if (move.from != move.to) {
        entry.from = move.from;
        entry.to = move.to;
        entry.flags = move.flags;
        entry.promotion = move.promotion;
    }
    return entry;
}

void ProvenPositions::StoreMate(std::uint64_t key, int plies, const MateMove& move) {
    Entry& entry = Slot(key, move);
    if (entry.matePlies < 0 || plies < entry.matePlies) {
        entry.matePlies = static_cast<std::int8_t>(plies);
    }
}

void ProvenPositions::StoreEscape(std::uint64_t key, int plies, const MateMove& move) {
    Entry& entry = Slot(key, move);
    if (plies > entry.escapePlies) {
        entry.escapePlies = static_cast<std::int8_t>(plies);
    }
}

ProvenPositions::Verdict ProvenPositions::LookTwoPlies(std::uint64_t key) const {
    const TwoPlyEntry& entry = twoPlyEntries[key & (kTwoPlyEntries - 1)];
    if (entry.key != key || entry.generation != generation) {
        return Verdict::Unknown;
    }
    return entry.mated ? Verdict::Mates : Verdict::Escapes;
}

void ProvenPositions::StoreTwoPlies(std::uint64_t key, bool mated) {
    twoPlyEntries[key & (kTwoPlyEntries - 1)] = TwoPlyEntry{key, generation, mated};
}

} // namespace mate
