/*
 * Keeps the stored count in step with the entries, since GetCount answers from it and not from the
 * vector.
 */
#include "app/matches/pageentrylist.h"

#include <algorithm>

void PageEntryList::Add(const PageEntry& entry) {
    entries.push_back(entry);
    count = static_cast<std::uint16_t>(entries.size());
}

void PageEntryList::RemoveKindOne() {
    // remove_if only moves the kept entries forward; erase then cuts the tail.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const PageEntry& entry) { return entry.kind == 1; }),
                  entries.end());
    count = static_cast<std::uint16_t>(entries.size());
}
