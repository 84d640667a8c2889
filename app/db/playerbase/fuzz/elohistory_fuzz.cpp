// Fuzz target of the rating history reader: each input is the file; its records are read one
// by one, through the cache, and into the index.
#include "app/db/files/rzfileexception.h"
#include "app/db/playerbase/elohistoryfile.h"
#include "common/fuzz/scratchfile.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.elo", data, size);
    EloHistoryFile file(DirEntry(SString(path.c_str())));
    if (file.GetStatus() != 0)
        return 0;
    try {
        const auto last = static_cast<std::int32_t>(std::min<std::uint32_t>(file.GetCount(), 64));
        EloHistoryRecord record;
        for (std::int32_t k = 0; k <= last + 1; ++k) {
            try {
                file.ReadRecord(k, record);
            } catch (const RZFileException&) {
            }
        }
        file.SetCache(true);
        std::vector<std::uint16_t> index;
        file.BuildIndex(index);
    } catch (const RZFileException&) {
    }
    return 0;
}
