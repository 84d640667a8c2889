#pragma once
// A list of file paths of fixed capacity, each tagged with a 16-bit value (for media files,
// their media type).
#include "framework/base/direntry.h"

#include <cstdint>
#include <vector>

class DirEntryList {
public:
    // An empty list with room for capacity entries.
    explicit DirEntryList(std::int32_t capacity);

    // Stores a copy of the entry with the tag; false (nothing stored) when the list is full.
    bool Add(const DirEntry& entry, std::uint16_t tag);
    // The entry at index; an entry that is not valid outside the list.
    DirEntry GetAt(std::int32_t index) const;
    // The tag of the entry at index; 0 outside the list.
    std::uint16_t GetTag(std::int32_t index) const;
    // The number of entries stored.
    std::int32_t GetCount() const { return static_cast<std::int32_t>(entries.size()); }
    // The number of entries the list can hold.
    std::int32_t GetCapacity() const { return capacity; }

private:
    struct Tagged {
        DirEntry entry;
        std::uint16_t tag = 0;
    };
    std::int32_t capacity;
    std::vector<Tagged> entries;
};
