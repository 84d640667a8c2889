#include "app/db/libraries/knownslottable.h"

#include <algorithm>

namespace {

// Entries of a new table; it doubles until it holds twice the entries remembered at most.
constexpr std::size_t kFirstSize = 1024;
constexpr std::size_t kLargestSize = 2 * KnownSlotTable::kMostEntries;

} // namespace

std::size_t KnownSlotTable::PlaceOf(std::uint64_t hash) const {
    const std::size_t mask = entries.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (entries[at].slot >= 0 && entries[at].hash != hash)
        at = (at + 1) & mask;
    return at;
}

std::int32_t KnownSlotTable::Find(std::uint64_t hash) const {
    if (entries.empty())
        return -1;
    return entries[PlaceOf(hash)].slot;
}

void KnownSlotTable::Remember(std::uint64_t hash, std::int32_t slot) {
    if (slot < 0)
        return;
    if (count >= kMostEntries) {
        entries.assign(entries.size(), Entry());
        count = 0;
    }
    // At most half the entries are used, so that a look-up passes few others.
    if (2 * (count + 1) > entries.size())
        Grow();
    Entry& entry = entries[PlaceOf(hash)];
    if (entry.slot < 0)
        ++count;
    entry = {hash, slot};
}

void KnownSlotTable::Grow() {
    const std::size_t size =
        entries.empty() ? kFirstSize : std::min(2 * entries.size(), kLargestSize);
    if (size == entries.size())
        return;
    std::vector<Entry> old(size);
    old.swap(entries);
    for (const Entry& entry : old)
        if (entry.slot >= 0)
            entries[PlaceOf(entry.hash)] = entry;
}
