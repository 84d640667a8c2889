/*
 * Splits a memory budget between the transposition table and the evaluation caches, and keeps
 * search results in direct-mapped slots. Size must run first, since until then Probe and Store do
 * nothing. A result goes through MakeBound into Store, and the score of a Probe hit goes through
 * ScoreFromTable to become valid at the probing ply.
 */
#include "app/tactics/enginehashtable.h"

namespace engine {

namespace {
// floor(log2(v)) for v >= 1, 0 for v < 1.
int FloorLog2(long long v) {
    int k = 0;
    while (v > 1) {
        v >>= 1;
        ++k;
    }
    return k;
}
} // namespace

// Works in kilobytes: with 20-byte entries, t, e and m count blocks of 1024 entries. For 16 MB, k
// is 16384 and t 512; 6144 KB remain, which e = 512 would use up, so it drops to 256 and m becomes
// 16. That gives 10 + 2 + 3 = 15.
int EngineHashTable::Size(int megabytes) {
    if (megabytes < 16)
        megabytes = 16;
    const long long k = static_cast<long long>(megabytes) * 1024;
    long long t = 1LL << FloorLog2(k / 20);
    while (t > 1 && !(k - 20 * t > k / 4))
        t >>= 1;
    long long rest = k - 20 * t;
    long long e = 1LL << FloorLog2(rest / 12);
    if (12 * e == rest)
        e >>= 1;
    rest -= 12 * e;
    long long m = 1;
    while (m * 2 <= rest / 132)
        m *= 2;
    count = static_cast<std::uint32_t>(t * 1024);
    mask = count - 1;
    evalEntries = static_cast<std::uint32_t>(e * 1024);
    sideEntries = static_cast<std::uint32_t>(m * 1024);
    entries.reset(new HashEntry[count]);
    generation = 127;
    return static_cast<int>(20 * t / 1024 + 132 * m / 1024 + 12 * e / 1024);
}

void EngineHashTable::Clear() {
    for (std::uint32_t i = 0; i < count; ++i)
        entries[i] = HashEntry();
}

void EngineHashTable::NewSearch() {
    generation = generation == 0 ? 127 : static_cast<std::uint8_t>(generation - 1);
}

bool EngineHashTable::Probe(std::uint64_t key, HashEntry& entry) const {
    if (count == 0)
        return false;
    const std::uint32_t high = static_cast<std::uint32_t>(key >> 32);
    const HashEntry& slot = entries[high & mask];
    if (slot.keyHigh != high || slot.keyLow != static_cast<std::uint32_t>(key) ||
        slot.Bound() == kEmptyEntry)
        return false;
    entry = slot;
    return true;
}

// An older generation or the same key is overwritten whatever the depth. Within the current search
// a deeper entry of another key stays, and at equal depth an exact one is not lost to a bound.
void EngineHashTable::Store(HashEntry entry) {
    if (count == 0)
        return;
    HashEntry& slot = entries[entry.keyHigh & mask];
    const bool sameKey = slot.keyHigh == entry.keyHigh && slot.keyLow == entry.keyLow;
    if (slot.generation == generation && slot.depth >= entry.depth && !sameKey) {
        if (slot.depth > entry.depth)
            return;
        if (entry.Bound() != kExact && slot.Bound() == kExact)
            return;
    }
    entry.generation = generation;
    slot = entry;
}

// Exact mate scores are stored relative to the node: 31990 at ply 5 becomes 31994 and reads as
// 31992 at ply 3. Mate bounds are cut to 30000, which ScoreFromTable leaves alone.
HashEntry EngineHashTable::MakeBound(std::uint64_t key, int alpha, int beta, int score, int depth,
                                     int ply, EngineMove move, std::uint8_t extraFlags) {
    HashEntry entry;
    entry.keyLow = static_cast<std::uint32_t>(key);
    entry.keyHigh = static_cast<std::uint32_t>(key >> 32);
    entry.move = move;
    entry.depth = static_cast<std::int16_t>(depth);
    std::uint8_t bound;
    if (score <= alpha) {
        bound = kUpperBound;
        if (score < -30000) {
            score = -30000;
            entry.depth = 60;
        }
    } else if (score >= beta) {
        bound = kLowerBound;
        if (score > 30000) {
            score = 30000;
            entry.depth = 60;
        }
    } else {
        bound = kExact;
        if (score > 30000) {
            score = score + ply - 1;
            entry.depth = 60;
        } else if (score < -30000) {
            score = score - ply + 1;
            entry.depth = 60;
        }
    }
    entry.score = score;
    entry.flags = static_cast<std::uint8_t>(bound | (extraFlags & 0xF8));
    return entry;
}

int EngineHashTable::ScoreFromTable(int score, int ply) {
    if (score > 30000)
        return score - ply + 1;
    if (score < -30000)
        return score + ply - 1;
    return score;
}

} // namespace engine
