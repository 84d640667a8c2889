#pragma once
// The table of positions already proven by the direct-mate searches: for a position key and a
// kind of search, the fewest plies within which the attacker was shown to mate from it and the
// most plies within which it was shown not to, with the move that proved it. A search asks it
// before it searches a position and tells it what it found. The table has a fixed size: two
// positions share each place, and a newer position takes the entry of the one proven over
// fewer plies, whose proof costs least to repeat, so that a flood of positions near the mate
// pushes out only one of each pair. Every search starts a new generation, so that no search
// reads what an earlier one found. Positions two plies before the mate, the defender to move,
// are far more numerous than the others and cheap to search again: their verdicts are kept in
// a small table of their own (whose entries stay in the processor's cache), so that they push
// no other position out.
#include "mateplugin/mateboard.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mate {

class ProvenPositions {
public:
    enum class Verdict { Unknown, Mates, Escapes };

    // Takes the tables' memory (4 MiB and 512 KiB) once, before any search.
    ProvenPositions();

    // Forgets every position (a new generation; the entries are wiped only when the
    // generations wrap).
    void NewSearch();
    // What is known of the position for the plies left: with growingDepth, a mate within fewer
    // plies and an escape over more plies count too (a search whose mates stay mates with more
    // plies). The move that proved what is known, when any, goes to `move`.
    Verdict Look(std::uint64_t key, int plies, bool growingDepth, MateMove& move) const;
    // The attacker mates within the plies (the move: the attacker's mating move, or none).
    void StoreMate(std::uint64_t key, int plies, const MateMove& move);
    // The defender escapes the mate over the plies (the move: the defender's escape, or none).
    void StoreEscape(std::uint64_t key, int plies, const MateMove& move);
    // What is known of the position two plies before the mate, the defender to move.
    Verdict LookTwoPlies(std::uint64_t key) const;
    // Asks the processor to fetch the entry a look for the key will read (the small table's
    // with twoPlies), while the position's other tests run.
    void Prefetch(std::uint64_t key, bool twoPlies) const {
        if (twoPlies) {
            __builtin_prefetch(&twoPlyEntries[key & (kTwoPlyEntries - 1)]);
        } else {
            __builtin_prefetch(&places[key & (kPlaces - 1)]);
        }
    }
    // Whether the defender to move, two plies before the mate, is mated.
    void StoreTwoPlies(std::uint64_t key, bool mated);

private:
    // 16 bytes: the key, the generation, both ply counts (-1 unknown) and a move.
    struct Entry {
        std::uint64_t key = 0;
        std::uint16_t generation = 0;
        std::int8_t matePlies = -1;
        std::int8_t escapePlies = -1;
        std::uint8_t from = 0;
        std::uint8_t to = 0;
        std::uint8_t promotion = 0;
        std::uint8_t flags = 0;
    };
    // Two entries of one place, in one half of a cache line.
    struct alignas(32) Place {
        std::array<Entry, 2> entries;
    };
    static constexpr int kPlaceBits = 17;
    static constexpr std::size_t kPlaces = std::size_t{1} << kPlaceBits;
    // 16 bytes: the key, the generation and whether the defender is mated.
    struct TwoPlyEntry {
        std::uint64_t key = 0;
        std::uint16_t generation = 0;
        bool mated = false;
    };
    static constexpr int kTwoPlyEntryBits = 15;
    static constexpr std::size_t kTwoPlyEntries = std::size_t{1} << kTwoPlyEntryBits;

    const Entry* Find(std::uint64_t key) const;
    Entry& Slot(std::uint64_t key, const MateMove& move);

    std::vector<Place> places;
    std::vector<TwoPlyEntry> twoPlyEntries;
    std::uint16_t generation = 0;
};

} // namespace mate
