// Fuzz target of "rating.dat", the users' rated games: each input is written as the file and
// loaded, and every record's statistics and results are read.
#include "app/play/quarn/ratedgames.h"
#include "common/fuzz/scratchfile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("rating.dat", data, size);
    RatedResultStore store;
    if (!store.Load(SString(path.c_str())))
        return 0;
    for (std::size_t i = 0; i < store.GetCount(); ++i) {
        const SString name = store.GetRecord(i).name;
        store.GetStatistics(name);
        store.GetResultList(name);
        store.GetNextColour(name);
    }
    return 0;
}
