// Fuzz target of the UCI output reader: the input is engine output, cut into lines and each
// line read as an info line.
#include "app/engines/ucidriver.h"
#include "app/engines/ucipipereader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ChessEngineUCI::UCIPipeReader reader;
    reader.Append(reinterpret_cast<const char*>(data), size,
                  [](const char* line, std::size_t length) {
                      ChessEngineUCI::UCIDriver::ParseInfo(std::string(line, length));
                  });
    return 0;
}
