// Fuzz target of "rating.dat", the users' rated games: each input is written as the file and
// loaded, and every record's statistics and results are read.
#include "app/play/quarn/ratedgames.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("ardenix-rating-fuzz-" + std::to_string(getpid()) + ".dat"))
                                        .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
