// Fuzz target of the engine record readers: the input is read as an engine description, a
// command batch and an option list in turn.
#include "app/core/data/databuffer.h"
#include "app/engines/enginerecords.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto length = static_cast<std::int32_t>(size > 1 << 20 ? 1 << 20 : size);
    {
        DataBuffer buffer(data, length);
        buffer.Rewind();
        ChessEngine64::EngineDescription description;
        description.Read(buffer);
    }
    {
        DataBuffer buffer(data, length);
        buffer.Rewind();
        buffer.EnterBlock();
        const std::int32_t count = buffer.ReadInt();
        for (std::int32_t i = 0; i < count && buffer.Available() > 0; ++i) {
            ChessEngine64::EngineAnalyse analyse;
            analyse.Read(buffer);
        }
    }
    {
        DataBuffer buffer(data, length);
        buffer.Rewind();
        ChessEngine64::EngineSettings settings;
        settings.Read(buffer);
        ChessEngine64::EngineInit init;
        init.Read(buffer);
    }
    return 0;
}
