#pragma once
// The slots of a library's records by the hash of the record bytes they were looked up with:
// repeated names find their record without walking the library's tree. An open-addressed table
// of bounded size, so that a run over many distinct names neither allocates per name nor grows
// without end.
#include <cstddef>
#include <cstdint>
#include <vector>

// Remembered slots by hash; the library's tree stays the stored form and is always asked again
// for a forgotten name.
class KnownSlotTable {
public:
    // Hashes remembered at most: past them the table starts again empty.
    static constexpr std::size_t kMostEntries = 65536;

    // The slot remembered for the hash, or -1.
    std::int32_t Find(std::uint64_t hash) const;
    // Remembers the slot for the hash (replacing the one remembered before).
    void Remember(std::uint64_t hash, std::int32_t slot);
    // Hashes remembered now.
    std::size_t Count() const { return count; }

private:
    struct Entry {
        std::uint64_t hash = 0;
        std::int32_t slot = -1; // -1: an empty entry
    };
    // The entry of the hash, or the empty one where it would go; the table is never full.
    std::size_t PlaceOf(std::uint64_t hash) const;
    // Doubles the table (from a small one at first) and places the entries again.
    void Grow();

    std::vector<Entry> entries;
    std::size_t count = 0;
};
