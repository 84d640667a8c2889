/*
 * Keeps search verdicts in two fixed arrays indexed by the low bits of the position key. Stores go
 * through Slot, which finds or frees an entry, and looks go through Find; the two-ply calls use
 * one entry per index and simply overwrite it. An entry counts only while its generation equals
 * the current one, so NewSearch must run before the first look or store.
 */
#include "mateplugin/provenpositions.h"

#include <algorithm>

namespace mate {

ProvenPositions::ProvenPositions() : places(kPlaces), twoPlyEntries(kTwoPlyEntries) {}

void ProvenPositions::NewSearch() {
    // The 16-bit counter returns to 0 after 65535. Generation 0 marks blank entries, so it is
    // skipped, and the wipe keeps entries left from the previous round of numbers from looking
    // current.
    if (++generation == 0) {
        std::fill(places.begin(), places.end(), Place{});
        std::fill(twoPlyEntries.begin(), twoPlyEntries.end(), TwoPlyEntry{});
        generation = 1;
    }
}

ProvenPositions::Verdict ProvenPositions::Look(std::uint64_t key, int plies, bool growingDepth,
                                               MateMove& move) const {
    const Entry* found = Find(key);
    if (found == nullptr) {
        return Verdict::Unknown;
    }
    const Entry& entry = *found;
    // The move is handed over even when the verdict ends up Unknown, so it can still serve as a
    // hint. When no entry is found, the caller's move stays untouched.
    move.from = entry.from;
    move.to = entry.to;
    move.flags = entry.flags;
    move.promotion = entry.promotion;
    // With matePlies 3 and 5 plies left, a growing search gets Mates but an exact one does not.
    // Escapes run the other way: escapePlies 7 answers for 5 plies left. The test for >= 0 keeps
    // the unknown value -1 from passing as a proof.
    const bool mates = entry.matePlies >= 0 &&
                       (growingDepth ? entry.matePlies <= plies : entry.matePlies == plies);
    if (mates) {
        return Verdict::Mates;
    }
    const bool escapes = entry.escapePlies >= 0 &&
                         (growingDepth ? entry.escapePlies >= plies : entry.escapePlies == plies);
    return escapes ? Verdict::Escapes : Verdict::Unknown;
}

// The entry of the key in its place, of this search; none when neither holds it.
const ProvenPositions::Entry* ProvenPositions::Find(std::uint64_t key) const {
    for (const Entry& entry : places[key & (kPlaces - 1)].entries) {
        // The index uses only the low 17 bits, so different keys meet in one place and the whole
        // key has to be compared.
        if (entry.key == key && entry.generation == generation) {
            return &entry;
        }
    }
    return nullptr;
}

// The key's entry, or else the entry of its place proven over fewer plies (one of an earlier
// search counts as empty; of two alike, the first), emptied for the key.
ProvenPositions::Entry& ProvenPositions::Slot(std::uint64_t key, const MateMove& move) {
    std::array<Entry, 2>& pair = places[key & (kPlaces - 1)].entries;
    const auto holds = [this, key](const Entry& entry) {
        return entry.key == key && entry.generation == generation;
    };
    const auto provenPlies = [this](const Entry& entry) {
        // An outdated entry ranks at -2, below any current one, and so is replaced first. Between
        // current entries proven over 3 and 9 plies, the one with 3 goes.
        return entry.generation != generation ? -2
                                              : std::max<int>(entry.matePlies, entry.escapePlies);
    };
    Entry* found = holds(pair[0]) ? &pair[0] : holds(pair[1]) ? &pair[1] : nullptr;
    if (found == nullptr) {
        found = provenPlies(pair[1]) < provenPlies(pair[0]) ? &pair[1] : &pair[0];
        *found = Entry{};
        found->key = key;
        found->generation = generation;
    }
    Entry& entry = *found;
    // Equal squares mean no move was given; the move stored earlier then stays. Mate and escape
    // share this one move, so the latest real move wins, even if the ply count does not improve.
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
    // Only the fewest plies are kept: after mates in 3 and in 5, the entry says 3, and an exact
    // look for 5 finds no mate. Plies must fit in a signed byte, at most 127.
    if (entry.matePlies < 0 || plies < entry.matePlies) {
        entry.matePlies = static_cast<std::int8_t>(plies);
    }
}

void ProvenPositions::StoreEscape(std::uint64_t key, int plies, const MateMove& move) {
    Entry& entry = Slot(key, move);
    // The starting value -1 lets an escape over 0 plies be recorded.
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
