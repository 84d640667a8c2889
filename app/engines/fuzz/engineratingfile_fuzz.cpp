// Fuzz target of the user's Elo list files: the input is written as the file and read into a
// list as the tournament dialog's "Link Elo List" reads it.
#include "app/engines/engineratingfile.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("ratings.elo", data, size);
    EngineRatingFile list;
    list.ReadFile(SString(path.c_str()));
    return 0;
}
