// Fuzz target of engine-pair companion files: the input is written as the file, read as the
// pairing reads it, and its parameter text has its words replaced.
#include "app/engines/enginepairhelper.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("ardenix-companion-fuzz-" + std::to_string(getpid()) + ".uci_b"))
            .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto settings = ChessEngine64::EnginePairHelper::ReadCompanionFile(SString(path.c_str()));
    ChessEngine64::EnginePairHelper::ReplaceParameters(settings.parameter, 12345, 3);
    return 0;
}
