#pragma once
// The entry table of the HTML generator: its entries, each a text, a kind and a value, and the
// count the generator goes by.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// One entry of the table.
struct PageEntry {
    SString text;
    std::uint16_t kind = 0;
    std::int32_t value = 0;
};

// The generator's entry table.
class PageEntryList {
public:
    // Appends an entry and counts it.
    void Add(const PageEntry& entry);
    // Removes every entry of kind 1, keeping the order of the others, and stores the new count.
    void RemoveKindOne();
    // The number of entries.
    std::uint16_t GetCount() const { return count; }
    // The entry at index (below the count).
    const PageEntry& At(int index) const { return entries[index]; }

private:
    std::uint16_t count = 0;
    std::vector<PageEntry> entries;
};
