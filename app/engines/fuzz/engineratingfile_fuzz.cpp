// Fuzz target of the user's Elo list files: the input is written as the file and read into a
// list as the tournament dialog's "Link Elo List" reads it.
#include "app/engines/engineratingfile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("ardenix-engineratingfile-fuzz-" + std::to_string(getpid()) + ".elo"))
            .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    EngineRatingFile list;
    list.ReadFile(SString(path.c_str()));
    return 0;
}
