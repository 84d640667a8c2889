// The classification key file: an input takes the place of a key file, which is opened and
// walked as the key list does: header values, every entry's name, parent and games.
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"
#include "common/fuzz/scratchfile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("key.cko", data, size);
    FileCko key(SString(path.c_str()), 4);
    std::int32_t entries = 0;
    std::int32_t classified = 0;
    key.GetEntryCount(&entries);
    key.GetClassifiedCount(&classified);
    std::int32_t records = 0;
    key.GetRecordCount(&records);
    for (std::int32_t n = 1; n < std::min<std::int32_t>(records, 64); ++n) {
        key.GetKeyNameText(n);
        key.GetParent(n);
        key.FindEco(n);
        std::int32_t games = 0;
        key.CountGames(n, &games, 3);
        SortedLONGArr collected;
        key.CollectGames(n, collected, 3);
    }
    return 0;
}
