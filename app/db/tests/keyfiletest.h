#pragma once
// Building key entries, their mask files, and reading their games back, for the key-file tests.
#include "app/core/data/rzstream.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"
#include "app/db/search/gamesearchmask.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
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

// An item of a theme key's mask file: the key entry and the mask its games must meet.
struct MaskItem {
    std::int32_t keyEntry;
    GameSearchMask mask;
};

// Writes a mask file of the version with the items, field by field as the key's table reads it.
inline void WriteMaskFile(const std::string& path, std::uint16_t version,
                          const std::vector<MaskItem>& items) {
    RZFileStream stream;
    ASSERT_EQ(stream.Open(SString(path.c_str()), RZFileStream::ModeCreate), 0);
    stream.WriteShortBE(static_cast<std::int16_t>(version));
    stream.WriteShortBE(static_cast<std::int16_t>(items.size()));
    for (const MaskItem& item : items) {
        for (int i = 0; i < 4; ++i)
            stream.WriteShortBE(-1);
        stream.WriteInt(item.keyEntry);
        item.mask.Write(stream, true);
    }
    ASSERT_TRUE(stream.IsOk());
}

} // namespace keytest
