#pragma once
// Building key entries and reading their games back, for the key-file tests.
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace keytest {

// Makes a named key entry below the parent and lists it there; answers its record.
inline std::int32_t MakeEntry(CkoIO& key, std::int32_t parent, const char* name) {
    std::int32_t n = 0;
    EXPECT_EQ(key.AllocRecord(&n), kKeyRecordOk);
    KeyRecord entry;
    entry.type = kKeyRecordEntry;
    entry.b = parent;
    std::strncpy(entry.name, name, kKeyNameSize - 1);
    EXPECT_EQ(key.WriteRecord(n, entry), kKeyRecordOk);
    EXPECT_EQ(key.AddEntry(parent, n, CkoIO::AddReference), 0);
    return n;
}

// The game numbers listed under the entry, ascending.
inline std::vector<std::int32_t> GamesOf(CkoIO& key, std::int32_t entry) {
    SortedLONGArr games;
    EXPECT_EQ(key.CollectGames(entry, games, 0), 0);
    std::vector<std::int32_t> out;
    for (int i = 0; i < games.GetCount(); ++i)
        out.push_back(*games.At(i));
    return out;
}

} // namespace keytest
