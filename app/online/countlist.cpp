/*
 * Decodes a payload into the list, replacing earlier entries; with a count of 0 or 200 no entries
 * are read and the next word becomes the trailer.
 */
#include "app/online/countlist.h"

#include "app/core/data/databuffer.h"

void CountList::Read(DataBuffer& payload) {
    payload.Rewind();
    entries.clear();
    const std::int32_t count = payload.ReadInt();
    if (count >= 1 && count <= kMaxEntries) {
        for (std::int32_t i = 0; i < count; ++i) {
            Entry entry;
            for (std::int32_t& word : entry)
                word = payload.ReadInt();
            entries.push_back(entry);
        }
    }
    trailer = payload.ReadInt();
}
