// Fuzz target of engine-pair companion files: the input is written as the file, read as the
// pairing reads it, and its parameter text has its words replaced.
#include "app/engines/enginepairhelper.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("companion.uci_b", data, size);
    const auto settings = ChessEngine64::EnginePairHelper::ReadCompanionFile(SString(path.c_str()));
    ChessEngine64::EnginePairHelper::ReplaceParameters(settings.parameter, 12345, 3);
    return 0;
}
