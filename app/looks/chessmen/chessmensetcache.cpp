#include "app/looks/chessmen/chessmensetcache.h"

#include <algorithm>

namespace {

// One shared set: the size and key it was made for, its users and whether it stays when the
// last of them is gone.
struct CacheEntry {
    int size = 0;
    PieceSetKey key;
    std::unique_ptr<PieceBMPSet> set;
    int users = 0;
    bool permanent = false;
};

std::vector<CacheEntry>& Entries() {
    static std::vector<CacheEntry> entries;
    return entries;
}

// The first set of the class whose entry matches, with one user more; null when none does.
template <class Set, class Matches> Set* FindShared(const Matches& matches) {
    for (CacheEntry& entry : Entries())
        if (matches(entry))
            if (auto* set = dynamic_cast<Set*>(entry.set.get())) {
                ++entry.users;
                return set;
            }
    return nullptr;
}

// Keeps a new set with its first user. The table is not limited: a set handed out is always
// one the cache can free again.
template <class Set>
Set* Keep(std::unique_ptr<Set> set, const PieceSetKey& key, int size, bool permanent) {
    Set* kept = set.get();
    Entries().push_back(CacheEntry{size, key, std::move(set), 1, permanent});
    return kept;
}

// The key under which map sets of the design are kept.
PieceSetKey MapKey(const BoardDesign& design, int nominalSize) {
    PieceSetKey key;
    key.size = nominalSize;
    key.design = design;
    return key;
}

} // namespace

OneMapPieceBMPSet* PieceSetCache::AcquireBitmapSet(int index, bool permanent) {
    const PieceMapChoice choice(index);
    const PieceSetKey key = MapKey(BoardDesign(BoardDesign::kStandardKind), choice.nominalSize);
    if (auto* shared = FindShared<OneMapPieceBMPSet>([&](const CacheEntry& entry) {
            return entry.size == key.size && entry.key.design == key.design;
        }))
        return shared;
    auto set = std::make_unique<OneMapPieceBMPSet>(nullptr, choice);
    if (choice.index == 2)
        set->HalveSize();
    return Keep(std::move(set), key, key.size, permanent);
}

ColoredPieceBMPSet* PieceSetCache::AcquireColoredSet(int index, const BoardDesign& design,
                                                     bool permanent) {
    const PieceMapChoice choice(index);
    const PieceSetKey key = MapKey(design, choice.nominalSize);
    if (auto* shared = FindShared<ColoredPieceBMPSet>([&](const CacheEntry& entry) {
            return entry.size == key.size && entry.key.design == key.design;
        }))
        return shared;
    auto set = std::make_unique<ColoredPieceBMPSet>(nullptr, choice, design);
    if (choice.index == 2)
        set->HalveSize();
    return Keep(std::move(set), key, key.size, permanent);
}

TTFPieceBMPSet* PieceSetCache::Acquire(const PieceSetKey& key, int cacheCapacity, bool permanent) {
    if (auto* shared = FindShared<TTFPieceBMPSet>(
            [&](const CacheEntry& entry) { return entry.key.Matches(key); }))
        return shared;
    return Keep(std::make_unique<TTFPieceBMPSet>(nullptr, key, cacheCapacity), key, key.size,
                permanent);
}

void PieceSetCache::Release(PieceBMPSet* set) {
    if (set == nullptr)
        return;
    std::vector<CacheEntry>& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [set](const CacheEntry& entry) {
        return entry.set.get() == set;
    });
    if (found != entries.end() && --found->users <= 0 && !found->permanent)
        entries.erase(found);
}

int PieceSetCache::SizeIndex(int squareSize) {
    constexpr int kLimits[] = {20, 25, 32, 40, 50, 64, 80};
    for (int index = 0; index < 7; ++index)
        if (squareSize < kLimits[index])
            return index;
    return 7;
}

int PieceSetCache::Count() {
    return int(Entries().size());
}

void PieceSetCache::Clear() {
    Entries().clear();
}
