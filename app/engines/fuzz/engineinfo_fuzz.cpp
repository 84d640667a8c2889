// Fuzz target of the info-batch reader: the input is decoded as an info batch from an engine
// library, every kind's record read into the reader's objects.
#include "app/engines/engineinforeader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto length = static_cast<std::int32_t>(size > 1 << 20 ? 1 << 20 : size);
    ChessEngine64::EngineInfoReader reader;
    reader.TakeBatch(data, length);
    return 0;
}
