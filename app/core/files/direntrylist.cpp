#include "app/core/files/direntrylist.h"

#include <algorithm>

DirEntryList::DirEntryList(std::int32_t capacity) : capacity(std::max(capacity, 0)) {}

bool DirEntryList::Add(const DirEntry& entry, std::uint16_t tag) {
    if (GetCount() >= capacity)
        return false;
    entries.push_back({entry, tag});
    return true;
}

DirEntry DirEntryList::GetAt(std::int32_t index) const {
    if (index < 0 || index >= GetCount())
        return DirEntry();
    return entries[static_cast<std::size_t>(index)].entry;
}

std::uint16_t DirEntryList::GetTag(std::int32_t index) const {
    if (index < 0 || index >= GetCount())
        return 0;
    return entries[static_cast<std::size_t>(index)].tag;
}
